#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "report/report_text.h"

namespace report {

// The rows a report is shown in: one per line, a line longer than RowBytes
// cut into rows of that many bytes at most (a letter is never split), so that
// every byte of any line can be scrolled to. Either every line is shown, or
// only the message lines.
class ShownRows {
public:
    static constexpr std::size_t RowBytes = ReportText::LongLineBytes;

    enum class Lines { All, MessagesOnly };

    ShownRows() = default;
    ShownRows(const ReportText& text, Lines lines);
    // Takes in the lines the text has found since; true when there are more rows.
    bool Update();

    struct Row {
        std::size_t line = 0;
        // Which piece of its line the row is, of how many.
        std::size_t piece = 0;
        std::size_t pieces = 1;
        // Where the piece starts in its line, and its bytes.
        std::size_t start = 0;
        std::string_view bytes;
    };

    // A place in the text: the line and the byte in it.
    struct Place {
        std::size_t line = 0;
        std::size_t byte = 0;
    };
    // A place on the screen: the row and the UTF-16 unit of its decoded text.
    struct Spot {
        std::size_t row = 0;
        std::size_t unit = 0;
        auto operator<=>(const Spot&) const = default;
    };

    const ReportText* Text() const { return text_; }
    Lines Shown() const { return lines_; }
    std::size_t RowCount() const { return rowCount_; }
    // The bytes of the longest row shown, for the width the view scrolls over.
    std::size_t LongestRowBytes() const { return longestRow_; }
    Row RowAt(std::size_t row) const;
    // The row after this one (RowAt(row) gave it), found without a walk from
    // the index's nearest mark: for reading rows in order.
    Row NextRow(std::size_t row, const Row& current) const;
    // The first row of the line; for a line not shown, of the next shown one
    // (RowCount() when there is none).
    std::size_t RowOf(std::size_t line) const;
    bool IsShown(std::size_t line) const;

    Spot SpotOf(Place place) const;
    Place PlaceOf(Spot spot) const;

    // Where the needle (in the report's own encoding) is found next in a shown
    // line: forward from the byte offset start on, backward before it, round the
    // end once. Nothing when no shown line holds it, or none of the lines found
    // so far in a text still being indexed.
    std::optional<Place> FindShown(std::string_view needle, std::size_t start, bool forward) const;

private:
    struct CutLine {
        std::size_t line;
        std::size_t pieces;
        std::size_t firstRow;
    };

    static constexpr std::size_t NearLines = 32;

    std::size_t ShownBefore(std::size_t line) const;
    std::size_t ShownLine(std::size_t index) const;
    // The cut lines from the first whose first row is after the row.
    std::vector<CutLine>::const_iterator CutAfterRow(std::size_t row) const;
    std::size_t PieceStart(std::string_view line, std::size_t piece) const;
    bool IsCut(std::size_t line) const;

    const ReportText* text_ = nullptr;
    Lines lines_ = Lines::All;
    std::size_t rowCount_ = 0;
    std::size_t longestRow_ = 0;
    std::vector<CutLine> cut_;
    // How many of the text's long lines are taken in, and the rows their pieces add.
    std::size_t longLinesSeen_ = 0;
    std::size_t messagesSeen_ = 0;
    std::size_t extraRows_ = 0;
};

} // namespace report
