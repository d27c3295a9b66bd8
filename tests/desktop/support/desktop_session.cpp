/*
 * Keeps a borrowed pointer; Desktop() needs a SetDesktop call with a live session first.
 */
#include "desktop/support/desktop_session.h"

namespace {

const XSession* current = nullptr;

} // namespace

const XSession& Desktop()
{
    return *current;
}

void SetDesktop(const XSession* session)
{
    current = session;
}
