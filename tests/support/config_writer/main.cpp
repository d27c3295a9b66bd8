// One of several programs sharing one configuration file, as Durvans started
// together do. "config_writer save FOLDER COUNT MARK" saves COUNT times six
// paths made of MARK; "config_writer read FOLDER COUNT MARKS" loads COUNT times
// and checks that every load found the six paths of one of MARKS. Each writes
// "<role>-<mark>.result" into FOLDER: the failures, then the first wrong
// content, and ends with 1 when there was any.
#include <array>
#include <fstream>
#include <string>

#include "globals/GlobalVar.h"
#include "globals/config_file.h"
#include "globals/startup.h"
#include "platform/errors.h"
#include "support/environment.h"

namespace {

// Long enough that a torn write would show inside a value.
std::array<std::string, 6> ValuesOf(char mark)
{
    std::array<std::string, 6> values;
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = "/" + std::string(300, mark) + "/" + std::to_string(i);
    return values;
}

std::array<std::string*, 6> Configured()
{
    return {&EditorPath, &CompilerPath, &LibraryDocPath, &LanguageDocPath, &CompilerDocPath, &HelpReaderPath};
}

void Set(const std::array<std::string, 6>& values)
{
    for (std::size_t i = 0; i < values.size(); ++i)
        *Configured()[i] = values[i];
}

std::array<std::string, 6> Current()
{
    std::array<std::string, 6> values;
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = *Configured()[i];
    return values;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5)
        return 2;
    const std::string role = argv[1], folder = argv[2], marks = argv[4];
    const long count = std::stol(argv[3]);
    UseExecutablePath(folder + "Durvan");
    FindProgramDir();
    long failures = 0;
    std::string first;
    for (long i = 0; i < count; ++i) {
        if (role == "save") {
            Set(ValuesOf(marks[0]));
            try {
                const ConfigSaveResult result = SaveConfig();
                if (result.outcome != ConfigSaveResult::Outcome::Saved && failures++ == 0)
                    first = "not saved: " + result.detail;
            } catch (const platform::InOutError& error) {
                if (failures++ == 0)
                    first = "write error " + std::to_string(error.code());
            }
        } else {
            Set({"-", "-", "-", "-", "-", "-"});
            LoadConfig();
            const std::array<std::string, 6> loaded = Current();
            bool whole = false;
            for (const char mark : marks)
                whole = whole || loaded == ValuesOf(mark);
            if (!whole && failures++ == 0)
                for (const std::string& value : loaded)
                    first += value.substr(0, 40) + "|";
        }
    }
    std::ofstream(folder + role + "-" + marks + ".result", std::ios::binary) << failures << "\n" << first << "\n";
    return failures == 0 ? 0 : 1;
}
