#pragma once

// Resource ids shared by durvan.rc and the windows.
#define DURVAN_ICON 1
#define PICTURE_NEW_FILE 11
#define PICTURE_OPEN_FILE 12
#define PICTURE_EDITOR 13
#define PICTURE_COMPILE 14
#define PICTURE_RUN 15
#define PICTURE_LIBRARY_DOC 16
#define PICTURE_LANGUAGE_DOC 17
#define PICTURE_COMPILER_DOC 18
#define PICTURE_ABOUT 21
#define PICTURE_ABOUT_DOUBLE 22
