#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "unit/editor_at_error_fixture.h"

namespace {

class PosixEditorAtError : public EditorAtError {};

TEST_F(PosixEditorAtError, ALinkIsKnownByTheEditorItLeadsTo)
{
    const std::string nano = Editor("nano");
    std::filesystem::create_symlink(nano, bin + "editor");
    std::filesystem::create_symlink(bin + "editor", bin + "edytor");
    ErrorShownAt(2, 6);
    // The stand-in records under the name it was started by: the link's.
    EXPECT_EQ(EditWith(bin + "edytor"), (Words{"+2,6", "Start.pas"}));
    // A known name is taken as it is, wherever it leads.
    std::filesystem::create_symlink(nano, bin + "gedit");
    EXPECT_EQ(EditWith(bin + "gedit"), (Words{"Start.pas", "+2:6"}));
}

} // namespace
