#pragma once

class XSession;

// The test binary's session, made by its main before the application object.
const XSession& Desktop();
void SetDesktop(const XSession* session);
