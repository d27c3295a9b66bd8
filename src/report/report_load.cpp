/*
 * Fills a text in two stages driven by repeated Step calls: the reads come first, and once the
 * bytes have ended each further call indexes a stretch, until one returns true.
 */
#include "report/report_load.h"

#include <algorithm>

#include "platform/system.h"

namespace report {

std::size_t ReportMemoryBound()
{
    return std::size_t(std::min<std::uint64_t>(platform::AvailableMemory() / 2, std::size_t(-1) / 2));
}

ReportLoad::ReportLoad(const std::string& path, std::size_t maxBytes)
    : file_(path), room_(std::size_t(std::min<std::uint64_t>(file_.Size(), maxBytes)))
{
}

bool ReportLoad::Step(ReportText& text, std::size_t bytes)
{
    if (!text.HasAllBytes()) {
        const std::size_t got = text.FreeBytes() > 0 ? file_.Read(text.FreeSpace(), std::min(bytes, text.FreeBytes())) : 0;
        text.Added(got);
        // A file that shrank meanwhile ends where its reading did.
        if (got == 0 || text.FreeBytes() == 0)
            text.EndOfBytes();
        // Even the read that ends the bytes returns false, since no line is indexed yet.
        return false;
    }
    return text.IndexMore(bytes);
}

} // namespace report
