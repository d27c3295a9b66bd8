#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "report/report_load.h"
#include "report/report_text.h"
#include "report/shown_rows.h"
#include "report/shown_search.h"
#include "report/text_offsets.h"

namespace report {

// What the report's text area does, whatever draws it: the text and the rows
// it shows, a caret and a selection over those rows, the moves of the keys,
// the text a copy takes, finding, the message lines, and the background work
// of reading and searching. A front end maps its toolkit's input to these and
// paints what they say.
class ReportViewModel {
public:
    using Place = ShownRows::Place;
    using Spot = ShownRows::Spot;

    // What the keys do to the caret; Shift takes the selection along.
    enum class Move { Left, Right, Up, Down, PageUp, PageDown, RowStart, RowEnd, TextStart, TextEnd };

    // How the view is to scroll after an operation, told once (TakeSight).
    enum class Sight {
        None,
        // As little as shows the caret.
        Follow,
        // A page up or down, then as little as shows the caret.
        PageUp,
        PageDown,
        // The selection's start in sight; the caret's row in the middle when it was out of sight.
        Show,
        // The caret's row in the middle.
        Centre,
    };

    // What a slice of the background work changed.
    struct WorkDone {
        // The rows before the slice; grown when more were found.
        std::size_t rowsBefore = 0;
        bool grown = false;
        // The margin changed: its first mark, or another digit of the line numbers.
        bool marginChanged = false;
        bool loadEnded = false;
        // A search ended, and whether it found its text.
        std::optional<bool> found;

        // Whether what a view of page rows from top shows changed: rows found
        // below the screen change nothing on it.
        bool ChangesScreen(std::size_t top, std::size_t page) const
        {
            return grown && (rowsBefore <= top + page + 1 || marginChanged);
        }
    };

    ReportViewModel() = default;
    // The rows and offsets point into the model's own text.
    ReportViewModel(const ReportViewModel&) = delete;
    ReportViewModel& operator=(const ReportViewModel&) = delete;

    // Replaces the whole text, shows every line and puts the caret at the top.
    void SetText(ReportText text);
    // Replaces the text with the one the load reads, doing the first slice of
    // that work at once: a small report is whole when this returns.
    WorkDone Load(std::unique_ptr<ReportLoad> load, std::chrono::milliseconds firstSlice);
    bool Loading() const { return load_ != nullptr; }
    // Runs attempt as more lines are found, until it says it is done (true);
    // at once for a whole text, and a last time when the load ends.
    void WhenIndexed(std::function<bool()> attempt);
    // True while a load or a search has work left.
    bool Working() const { return load_ != nullptr || Finding(); }
    // Reads, indexes and searches for about this long. A read failure shows
    // in the error box and ends the load with what was read.
    WorkDone Work(std::chrono::milliseconds time);

    const ReportText& Text() const { return text_; }
    const ShownRows& Rows() const { return rows_; }
    const TextOffsets& Offsets() const { return offsets_; }
    // The row decoded, as the text has it (tabs kept).
    std::u16string RowText(std::size_t row) const;
    // The units of the row's decoded text.
    std::size_t RowUnits(std::size_t row) const;

    Spot CaretSpot() const { return caret_; }
    Spot AnchorSpot() const { return anchor_; }
    Spot SelectionStart() const { return std::min(anchor_, caret_); }
    Spot SelectionEnd() const { return std::max(anchor_, caret_); }
    bool HasSelection() const { return anchor_ != caret_; }
    Place Caret() const { return rows_.PlaceOf(caret_); }
    Place Anchor() const { return rows_.PlaceOf(anchor_); }
    // The line of the caret, the end of the selection that moved last.
    std::size_t CaretLine() const { return Caret().line; }
    // The selected part of the row, in units of its text; what the row's
    // selection reaches past its text: a selected line end, shown as one blank.
    struct RowSelection {
        std::size_t from = 0;
        std::size_t to = 0;
        bool lineEnd = false;
    };
    std::optional<RowSelection> SelectedInRow(std::size_t row) const;

    // The keys: page is the rows the view shows. False when there is no row to move in.
    bool MoveCaret(Move move, bool extend, std::size_t page);
    // A click (extend: with Shift) and a drag of the mouse to the spot.
    void PressAt(Spot spot, bool extend);
    void DragTo(Spot spot);
    // Sets both ends, as assistive technology asks, and shows the caret.
    void SetSelection(Spot anchor, Spot caret);
    void Select(Place from, Place to);
    void SelectAll();
    // Selects the whole line, showing every line when it is hidden, in the middle of the view.
    void SelectLine(std::size_t line);
    // Selects the next or previous message line after or before the caret; false when there is none.
    bool GoToNextMessage();
    bool GoToPreviousMessage();

    // The selected text, lines ended by lineEnd, tabs kept, the rows of a cut
    // line joined again; empty when nothing is selected, so a copy then copies nothing.
    std::u16string SelectedText(std::u16string_view lineEnd) const;
    // The text between two spots, as SelectedText, and every shown row.
    std::u16string TextBetween(Spot from, Spot to, std::u16string_view lineEnd) const;
    std::u16string ShownText(std::u16string_view lineEnd) const;

    // Selects the next match after the selection, or the previous one before
    // it, going round the end; false when the text has none.
    bool Find(std::u16string_view text, bool forward);
    // The same a slice at a time: the first slice at once, the rest in Work,
    // going on as more lines are found. A new search, a new text and StopFind
    // drop the one under way.
    WorkDone StartFind(std::u16string_view text, bool forward, std::chrono::milliseconds firstSlice);
    void StopFind();
    bool Finding() const { return search_ != nullptr || findPending_; }

    // Shows only the message lines, each with its line number, or every line
    // again; the caret stays on its place, the selection where both its ends show.
    void SetMessagesOnly(bool messagesOnly);
    bool MessagesOnly() const { return rows_.Shown() == ShownRows::Lines::MessagesOnly; }

    // The margin: a column of marks when the text has a message or a cut line,
    // and the line numbers' characters (with one to spare) when only the message lines show.
    bool HasMarks() const { return text_.MessageCount() > 0 || !text_.LongLines().empty(); }
    std::size_t NumberCharacters() const;
    // The commands the context menu offers now.
    bool CanCopy() const { return HasSelection(); }
    bool CanSelectAll() const { return rows_.RowCount() > 0; }
    bool CanGoToMessage() const { return text_.MessageCount() > 0; }

    // How the view is to scroll after the last operation; None after it is taken.
    Sight TakeSight() { return std::exchange(sight_, Sight::None); }
    // The spot to bring in sight sideways: the caret, or for Show and Centre
    // the selection's start where it is on the caret's row.
    Spot SightSpot(Sight sight) const;

private:
    void ResetRows(ShownRows::Lines lines);
    std::size_t RowEnd(std::size_t row) const { return row < rows_.RowCount() ? RowUnits(row) : 0; }
    // The place a search starts from: after the selection's start forward, at it backward.
    std::size_t SearchStart(bool forward) const;
    void Grow(WorkDone& done);
    void EndLoad(WorkDone& done);
    void BeginFind(WorkDone& done);
    void EndFind(WorkDone& done, bool found);

    ReportText text_;
    ShownRows rows_;
    TextOffsets offsets_;
    Spot anchor_;
    Spot caret_;
    Sight sight_ = Sight::None;

    std::unique_ptr<ReportLoad> load_;
    std::function<bool()> whenIndexed_;
    std::unique_ptr<ShownSearch> search_;
    std::size_t needleBytes_ = 0;
    // A search asked for before the report's encoding is known.
    std::u16string findText_;
    bool findForward_ = true;
    bool findPending_ = false;
};

// The first row to show for the sight, of a view of page rows showing from top.
std::size_t TopRowFor(ReportViewModel::Sight sight, std::size_t top, std::size_t page, std::size_t rowCount,
                      std::size_t caretRow);
// How far to scroll sideways (left) for the sight, so that x shows in a text
// area room wide, characterWidth being one character's width.
double LeftFor(ReportViewModel::Sight sight, double left, double room, double x, double characterWidth);

} // namespace report
