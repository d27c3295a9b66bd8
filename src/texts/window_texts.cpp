#include "texts/window_texts.h"

#include "globals/GlobalVar.h"
#include "globals/config_file.h"
#include "platform/system.h"
#include "texts/version.h"

const std::array<const char*, 9> AboutNoteLines{
    "Durvan to mała",    "pracownia dla",       "piszących programy", "w Pascalu.",          "Pisze się w swoim",
    "edytorze, kompiluje", "i uruchamia jednym", "kliknięciem, bez",   "wpisywania poleceń.",
};

const char* const AboutAuthorLine = "Zespół Durvan";

const char* const ReportTextName = "Treść raportu";

const std::array<const char*, 15> AboutDescriptionLines{
    "    Durvan - program ułatwiający stworzenie ",
    " środowiska programowania dla dowolnego ",
    " kompilatora. ",
    "    Program umozliwia wywołanie dowolnego ",
    " edytora tekstu, wywołuje kompilator, ",
    " wyświetla opisy błędów kompilacji i uruchamia ",
    " skompilowany program. Istnieje także mozliwość ",
    " wywoływania plików pomocy.",
    "    Rysunki i ikona programu są własną pracą ",
    " zespołu Durvan. Wersja " DURVAN_VERSION ". ",
    "    Kod źródłowy: repozytorium projektu Durvan. ",
    "    Licencja MIT: wolno używać, kopiować, ",
    " zmieniać i rozpowszechniać program, także ",
    " zmieniony, z zachowaniem noty o prawach ",
    " autorskich i tekstu licencji.",
};

std::vector<std::string> ConfigListing()
{
    // The help reader opens the second block, unlike its place in the file.
    return {
        "Edytor:     " + EditorPath,
        "Kompilator: " + CompilerPath,
        std::string(50, '-'),
        "Help Reader:      " + HelpReaderPath,
        "Opis bibliotek:   " + LibraryDocPath,
        "Opis jezyka:      " + LanguageDocPath,
        "Opis kompilatora: " + CompilerDocPath,
    };
}

std::string ConfigFileLead()
{
    return platform::FileExists(ConfigFileInUse()) ? "Plik konfiguracji: " : "Plik konfiguracji (jeszcze nie zapisany): ";
}
