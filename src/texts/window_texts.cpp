/*
 * Keeps the Polish wording of the program's windows: fixed strings for the About and report
 * windows, and functions that build a text on demand. ConfigListing and ConfigFileLead look at the
 * configuration afresh on each call, so a text fetched earlier does not follow later changes.
 * ReportTooLargeText depends on its arguments alone.
 */
#include "texts/window_texts.h"

#include "globals/GlobalVar.h"
#include "globals/config_file.h"
#include "platform/system.h"
#include "texts/version.h"

// The count is part of the type declared in the header: one string too many fails to compile, one
// too few leaves a null pointer at the end.
const std::array<const char*, 9> AboutNoteLines{
    "Durvan to mała",    "pracownia dla",       "piszących programy", "w Pascalu.",          "Pisze się w swoim",
    "edytorze, kompiluje", "i uruchamia jednym", "kliknięciem, bez",   "wpisywania poleceń.",
};

const char* const AboutAuthorLine = "Zespół Durvan";

const char* const ReportTextName = "Treść raportu";

// DURVAN_VERSION has to be a string literal, as it is joined to its neighbours at compile time.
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

std::string ReportTooLargeText(const std::string& name, std::uint64_t shownBytes, std::uint64_t fileBytes)
{
    constexpr std::uint64_t MiB = 1024 * 1024;
    // The shown size rounds down and the file size up, so the first figure stays below the second
    // whenever something is left out: 64 MiB of a file one byte longer reads 64 of 65.
    return "Raport " + name + " jest zbyt duży, by zmieścić się w pamięci: pokazano tylko jego początek (" +
           std::to_string(shownBytes / MiB) + " MiB z " + std::to_string((fileBytes + MiB - 1) / MiB) + " MiB)";
}
