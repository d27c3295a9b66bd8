#pragma once

// Resource ids shared by durvan.rc and the windows.
#define DURVAN_ICON 1
#define PICTURE_ABOUT 21
#define PICTURE_ABOUT_DOUBLE 22
