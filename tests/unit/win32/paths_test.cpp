/*
 * Checks that the native path style cuts names at backslashes and drive colons, while a forward
 * slash stays part of the file name.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/paths.h"

namespace {

TEST(WindowsPaths, NativeStyleSplitsAtBackslashesAndDriveColons)
{
    EXPECT_EQ(platform::NativePathStyle(), platform::PathStyle::Windows);
    EXPECT_EQ(platform::NativeSeparator(), '\\');
    EXPECT_EQ(platform::FileNamePart("C:\\a\\b.pas"), "b.pas");
    EXPECT_EQ(platform::FolderPart("D:b.pas"), "D:");
    EXPECT_EQ(platform::FileNamePart("/a/b.pas"), "/a/b.pas");
}

} // namespace
