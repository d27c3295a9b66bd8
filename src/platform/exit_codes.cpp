/*
 * Explains a program's exit code in Polish for the last line of its window. ExitCodeText looks the
 * code up in one constant table and falls back to a bare number; ProgramEndedLine puts the
 * resulting text into the sentence the user reads.
 */
#include "platform/exit_codes.h"

#include <cstdio>

namespace platform {

namespace {

// Looked up from the top, so the order is free, but of two entries with one code only the first
// would be found. Different codes may share a meaning, as 200 and 0xC0000094 do.
constexpr ExitCodeMeaning Meanings[] = {
    {2, "nie znaleziono pliku"},
    {3, "nie znaleziono ścieżki"},
    {4, "za dużo otwartych plików"},
    {5, "odmowa dostępu do pliku"},
    {6, "nieprawidłowy uchwyt pliku"},
    {12, "nieprawidłowy tryb dostępu do pliku"},
    {15, "nieprawidłowy numer dysku"},
    {16, "nie można usunąć bieżącego katalogu"},
    {17, "nie można zmienić nazwy między dyskami"},
    {100, "błąd odczytu z dysku"},
    {101, "błąd zapisu na dysk"},
    {102, "plikowi nie przypisano nazwy"},
    {103, "plik nie jest otwarty"},
    {104, "plik nie jest otwarty do odczytu"},
    {105, "plik nie jest otwarty do zapisu"},
    {106, "nieprawidłowy zapis liczby"},
    {200, "dzielenie przez zero"},
    {201, "wartość poza zakresem"},
    {202, "przepełnienie stosu"},
    {203, "brak pamięci na stercie"},
    {204, "nieprawidłowa operacja na wskaźniku"},
    {205, "przepełnienie zmiennoprzecinkowe"},
    {206, "niedomiar zmiennoprzecinkowy"},
    {207, "nieprawidłowa operacja zmiennoprzecinkowa"},
    {210, "obiekt nie został zainicjowany"},
    {211, "wywołanie metody abstrakcyjnej"},
    {212, "błąd rejestracji strumienia"},
    {213, "indeks kolekcji poza zakresem"},
    {214, "przepełnienie kolekcji"},
    {215, "przepełnienie arytmetyczne"},
    {216, "naruszenie ochrony pamięci"},
    {217, "nieobsłużony wyjątek"},
    {219, "nieprawidłowe rzutowanie typu"},
    {227, "niespełniona asercja"},
    {0x80000003, "punkt przerwania"},
    {0xC0000005, "naruszenie ochrony pamięci"},
    {0xC0000017, "brak pamięci"},
    {0xC000001D, "niedozwolona instrukcja procesora"},
    {0xC000008C, "indeks tablicy poza zakresem"},
    {0xC000008E, "dzielenie przez zero"},
    {0xC0000090, "nieprawidłowa operacja zmiennoprzecinkowa"},
    {0xC0000091, "przepełnienie zmiennoprzecinkowe"},
    {0xC0000093, "niedomiar zmiennoprzecinkowy"},
    {0xC0000094, "dzielenie przez zero"},
    {0xC0000095, "przepełnienie arytmetyczne"},
    {0xC0000096, "instrukcja uprzywilejowana"},
    {0xC00000FD, "przepełnienie stosu"},
    {0xC0000135, "nie znaleziono biblioteki DLL"},
    {0xC0000142, "nie udało się zainicjować biblioteki DLL"},
    {0xC000013A, "przerwany klawiszami Ctrl+C"},
    {0xC0000374, "uszkodzona sterta"},
    {0xC0000409, "przepełnienie bufora na stosie"},
};

// Exception codes read as they are written in Windows' documents.
constexpr std::uint32_t FirstExceptionCode = 0x80000000;

} // namespace

// The span points at the constant table, so it stays valid for the whole run.
std::span<const ExitCodeMeaning> ExitCodeMeanings() { return Meanings; }

std::string ExitCodeText(std::uint32_t code)
{
    for (const ExitCodeMeaning& entry : Meanings) {
        if (entry.code != code)
            continue;
        // The longest text is ten characters, as "0xC0000005" or "4294967295", so 16 bytes hold it
        // with its ending zero.
        char number[16];
        // From 0x80000000 up a listed code is written with eight hex digits; below that it is
        // decimal, so 216 stays "216".
        if (code >= FirstExceptionCode)
            std::snprintf(number, sizeof number, "0x%08X", static_cast<unsigned>(code));
        else
            std::snprintf(number, sizeof number, "%u", static_cast<unsigned>(code));
        return std::string(number) + " (" + entry.meaning + ")";
    }
    // Read as signed, so a program that ended with -1, which arrives as 0xFFFFFFFF, shows "-1". An
    // unlisted exception code turns negative too.
    return std::to_string(static_cast<std::int32_t>(code));
}

// Takes text rather than a number, so the caller decides how the code is written.
std::string ProgramEndedLine(const std::string& codeText)
{
    return "Program zakończył działanie z kodem " + codeText + ". Naciśnij Enter, aby zamknąć okno.";
}

} // namespace platform
