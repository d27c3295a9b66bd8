/*
 * Keeps the rows, caret, selection and search of a shown report in step with a text that may still
 * be loading. Work drives both load and search in slices of time, Grow takes newly indexed lines
 * into the rows, and WorkDone tells the caller what changed. Spots count rows and units on the
 * screen, Places count lines and bytes of the text; whatever must outlive a rebuild of the rows
 * passes through Places. Moves and selections leave a Sight in sight_, and the two functions at
 * the end turn a Sight into a scroll position.
 */
#include "report/report_view_model.h"

#include <algorithm>

#include "platform/errors.h"
#include "report/tab_columns.h"
#include "report/text_decoding.h"
#include "toolkit/error_box.h"

namespace report {

namespace {

// A slice of reading, indexing or searching looks at this many bytes before
// it checks the clock.
constexpr std::size_t SliceBytes = 2 * 1024 * 1024;

} // namespace

void ReportViewModel::SetText(ReportText text)
{
    // The load, the waiting attempt and the search concern the old text, so they go before it is
    // replaced.
    load_.reset();
    whenIndexed_ = nullptr;
    StopFind();
    text_ = std::move(text);
    ResetRows(ShownRows::Lines::All);
    anchor_ = caret_ = Spot{};
    sight_ = Sight::None;
}

void ReportViewModel::ResetRows(ShownRows::Lines lines)
{
    rows_ = ShownRows(text_, lines);
    // The offsets are computed from the rows, so they are always rebuilt after them.
    offsets_ = TextOffsets(text_, rows_);
}

ReportViewModel::WorkDone ReportViewModel::Load(std::unique_ptr<ReportLoad> load, std::chrono::milliseconds firstSlice)
{
    SetText(load->MakeText());
    // SetText drops load_, so the new load is stored after it.
    load_ = std::move(load);
    return Work(firstSlice);
}

void ReportViewModel::WhenIndexed(std::function<bool()> attempt)
{
    // A later attempt replaces one still waiting. Without a load the attempt runs once and its
    // answer is ignored; during a load it is tried now, after each growth, and a last time when
    // the load ends.
    whenIndexed_ = nullptr;
    if (!load_)
        attempt();
    else if (!attempt())
        whenIndexed_ = std::move(attempt);
}

ReportViewModel::WorkDone ReportViewModel::Work(std::chrono::milliseconds time)
{
    WorkDone done;
    done.rowsBefore = rows_.RowCount();
    const bool marks = HasMarks();
    const std::size_t numbers = NumberCharacters();
    // The clock is checked between slices, so a call can overrun its time by the slice under way.
    const auto end = std::chrono::steady_clock::now() + time;
    bool grown = false;
    // A slice of the load, then one of the search, which goes on in the lines found.
    while (Working() && std::chrono::steady_clock::now() < end) {
        if (load_) {
            bool whole = false;
            try {
                whole = load_->Step(text_, SliceBytes);
            } catch (const platform::InOutError& error) {
                // What was read so far stays.
                text_.EndOfBytes();
                // With the end of the bytes declared, the lines of what did arrive are indexed to
                // the last, leaving a complete though shorter text.
                while (!text_.IndexMore(std::size_t(-1))) {
                }
                Grow(done);
                EndLoad(done);
                StopFind();
                toolkit::ShowException(error.what());
                break;
            }
            // Growth is noted here and applied once after the loop, instead of rebuilding the
            // offsets after each slice; a whole load has already been applied.
            grown = !whole;
            if (whole) {
                Grow(done);
                EndLoad(done);
            }
        }
        if (findPending_ && text_.HasAllBytes())
            BeginFind(done);
        if (search_) {
            const ShownSearch::State state = search_->Step(SliceBytes);
            if (state != ShownSearch::State::Searching)
                EndFind(done, state == ShownSearch::State::Found);
            else if (search_->Waiting() && !load_)
                break;
        }
    }
    if (grown)
        Grow(done);
    // The margin is compared with its state at the start, since new lines can bring the first mark
    // or a longer line number.
    done.marginChanged = HasMarks() != marks || NumberCharacters() != numbers;
    return done;
}

void ReportViewModel::Grow(WorkDone& done)
{
    if (!rows_.Update())
        return;
    offsets_ = TextOffsets(text_, rows_);
    done.grown = true;
    // While the load lasts the attempt may fail and stay for the next growth; its last try belongs
    // to EndLoad.
    if (whenIndexed_ && load_ && whenIndexed_())
        whenIndexed_ = nullptr;
}

void ReportViewModel::EndLoad(WorkDone& done)
{
    load_.reset();
    done.loadEnded = true;
    if (whenIndexed_) {
        // The attempt is moved out before it runs, so that it may itself call WhenIndexed, which
        // clears the member, without destroying the function being run.
        const std::function<bool()> attempt = std::move(whenIndexed_);
        whenIndexed_ = nullptr;
        attempt();
    }
}

std::u16string ReportViewModel::RowText(std::size_t row) const { return text_.Decode(rows_.RowAt(row).bytes); }

std::size_t ReportViewModel::RowUnits(std::size_t row) const { return text_.UnitsOf(rows_.RowAt(row).bytes); }

std::optional<ReportViewModel::RowSelection> ReportViewModel::SelectedInRow(std::size_t row) const
{
    const Spot start = SelectionStart();
    const Spot end = SelectionEnd();
    if (!HasSelection() || row < start.row || row > end.row)
        return std::nullopt;
    const std::size_t units = RowEnd(row);
    const ShownRows::Row shown = rows_.RowAt(row);
    // The last value tells whether the line's end is selected too. In a line cut into three rows
    // that holds only for piece 2, where 2 + 1 == 3, and only if the selection goes on below.
    return RowSelection{row == start.row ? std::min(start.unit, units) : 0,
                        row == end.row ? std::min(end.unit, units) : units,
                        row < end.row && shown.piece + 1 == shown.pieces};
}

// The keys move the caret as in a read-only text box, so that a screen
// reader follows them. Up and down keep the column on the screen.
bool ReportViewModel::MoveCaret(Move move, bool extend, std::size_t page)
{
    const std::size_t rowCount = rows_.RowCount();
    if (rowCount == 0)
        return false;
    const std::size_t last = rowCount - 1;
    page = std::max<std::size_t>(1, page);
    Spot caret = caret_;
    const auto toRow = [&](std::size_t row) {
        // The column is measured in the row being left and turned into a unit of the row entered,
        // since tabs make the same unit stand at different columns.
        const std::size_t column = ColumnOfUnit(RowText(caret.row), caret.unit);
        return Spot{row, UnitOfColumn(RowText(row), column)};
    };
    switch (move) {
    case Move::Up: caret = toRow(caret.row > 0 ? caret.row - 1 : 0); break;
    case Move::Down: caret = toRow(std::min(last, caret.row + 1)); break;
    case Move::PageUp: caret = toRow(caret.row > page ? caret.row - page : 0); break;
    case Move::PageDown: caret = toRow(std::min(last, caret.row + page)); break;
    case Move::Left:
        if (caret.unit > 0)
            --caret.unit;
        else if (caret.row > 0)
            caret = {caret.row - 1, RowEnd(caret.row - 1)};
        break;
    case Move::Right:
        if (caret.unit < RowEnd(caret.row))
            ++caret.unit;
        else if (caret.row < last)
            caret = {caret.row + 1, 0};
        break;
    case Move::RowStart: caret = {caret.row, 0}; break;
    case Move::RowEnd: caret = {caret.row, RowEnd(caret.row)}; break;
    case Move::TextStart: caret = {}; break;
    case Move::TextEnd: caret = {last, RowEnd(last)}; break;
    }
    caret.row = std::min(caret.row, last);
    // The row is clamped first, because its length bounds the unit.
    caret.unit = std::min(caret.unit, RowEnd(caret.row));
    // A letter of two units is passed whole, in the way the caret went.
    // Counted in the encoding of the whole row, which a part of it may not show.
    const ShownRows::Row row = rows_.RowAt(caret.row);
    const Encoding encoding = text_.EncodingOf(row.bytes);
    const auto letterStart = [&](std::size_t units) {
        return UnitsOf(encoding, row.bytes.substr(0, BytesOfUnits(encoding, row.bytes, units)));
    };
    const std::size_t whole = letterStart(caret.unit);
    // For a letter in units 4 and 5, Left from 6 lands on 5, inside the letter, so the place is
    // asked for again from 4. Other moves take the edge found for the unit itself.
    caret.unit = whole != caret.unit && move == Move::Left ? letterStart(caret.unit - 1) : whole;
    caret_ = caret;
    if (!extend)
        anchor_ = caret_;
    sight_ = move == Move::PageUp ? Sight::PageUp : move == Move::PageDown ? Sight::PageDown : Sight::Follow;
    return true;
}

void ReportViewModel::PressAt(Spot spot, bool extend)
{
    // Neither this nor DragTo touches sight_, so they ask for no scrolling of their own.
    caret_ = spot;
    if (!extend)
        anchor_ = caret_;
}

void ReportViewModel::DragTo(Spot spot) { caret_ = spot; }

void ReportViewModel::SetSelection(Spot anchor, Spot caret)
{
    anchor_ = anchor;
    caret_ = caret;
    sight_ = Sight::Show;
}

void ReportViewModel::Select(Place from, Place to)
{
    // The caret takes the far end, so that extending the selection goes on from there.
    anchor_ = rows_.SpotOf(from);
    caret_ = rows_.SpotOf(to);
    sight_ = Sight::Show;
}

void ReportViewModel::SelectAll()
{
    if (rows_.RowCount() == 0)
        return;
    // The anchor goes to the top and the caret to the end, while sight_ stays, so selecting
    // everything asks for no jump to the end.
    anchor_ = Spot{};
    const std::size_t last = rows_.RowCount() - 1;
    caret_ = Spot{last, RowEnd(last)};
}

void ReportViewModel::SelectLine(std::size_t line)
{
    if (line >= text_.LineCount())
        return;
    // A line hidden by the messages-only view has no row to select, so the full view comes back
    // first.
    if (!rows_.IsShown(line))
        SetMessagesOnly(false);
    Select({line, 0}, {line, text_.LineBytes(line).size()});
    // This must follow Select, which sets Sight::Show.
    sight_ = Sight::Centre;
}

bool ReportViewModel::GoToNextMessage()
{
    // From the top of a report just opened, the first message line is the next.
    const std::size_t from = HasSelection() || caret_ != Spot{} ? CaretLine() : ReportText::None;
    // After a jump the caret stands in the message line just selected, so repeating the command
    // goes on to the next one.
    const std::size_t line = text_.NextMessage(from);
    if (line == ReportText::None)
        return false;
    SelectLine(line);
    return true;
}

bool ReportViewModel::GoToPreviousMessage()
{
    const std::size_t line = text_.PreviousMessage(CaretLine());
    if (line == ReportText::None)
        return false;
    SelectLine(line);
    return true;
}

std::u16string ReportViewModel::TextBetween(Spot from, Spot to, std::u16string_view lineEnd) const
{
    std::u16string text;
    for (std::size_t row = from.row; row <= to.row && row < rows_.RowCount(); ++row) {
        const ShownRows::Row shown = rows_.RowAt(row);
        const std::u16string decoded = text_.Decode(shown.bytes);
        const std::size_t start = row == from.row ? std::min(from.unit, decoded.size()) : 0;
        const std::size_t end = row == to.row ? std::min(to.unit, decoded.size()) : decoded.size();
        // Taking the larger of the two keeps the count from wrapping round when the end lies
        // before the start in the same row.
        text.append(decoded, start, std::max(start, end) - start);
        // Rows cut from one line are joined without a line end, so the text comes out as the
        // report has it and not as the window breaks it.
        if (row < to.row && shown.piece + 1 == shown.pieces)
            text += lineEnd;
    }
    return text;
}

std::u16string ReportViewModel::SelectedText(std::u16string_view lineEnd) const
{
    if (!HasSelection())
        return {};
    return TextBetween(SelectionStart(), SelectionEnd(), lineEnd);
}

std::u16string ReportViewModel::ShownText(std::u16string_view lineEnd) const
{
    if (rows_.RowCount() == 0)
        return {};
    const std::size_t last = rows_.RowCount() - 1;
    return TextBetween({}, {last, RowEnd(last)}, lineEnd);
}

std::size_t ReportViewModel::SearchStart(bool forward) const
{
    const auto offsetOf = [this](Place place) { return text_.LineStart(place.line) + place.byte; };
    // A forward search starts one byte after the start of the selection, so a match selected at
    // byte 40 is not found again, while one that overlaps it from byte 41 on still is.
    return HasSelection() ? offsetOf(rows_.PlaceOf(SelectionStart())) + (forward ? 1 : 0) : offsetOf(Caret());
}

bool ReportViewModel::Find(std::u16string_view text, bool forward)
{
    const std::optional<std::string> needle = Encode(text_.TextEncoding(), text);
    // A text that the report's encoding cannot express cannot occur in it.
    if (!needle || needle->empty() || rows_.RowCount() == 0)
        return false;
    const std::optional<Place> found = rows_.FindShown(*needle, SearchStart(forward), forward);
    if (!found)
        return false;
    Select(*found, {found->line, found->byte + needle->size()});
    return true;
}

ReportViewModel::WorkDone ReportViewModel::StartFind(std::u16string_view text, bool forward,
                                                     std::chrono::milliseconds firstSlice)
{
    search_.reset();
    findText_ = text;
    findForward_ = forward;
    // The search is only requested here; Work begins it once the bytes are complete, which may be
    // in a later call.
    findPending_ = true;
    return Work(firstSlice);
}

void ReportViewModel::StopFind()
{
    search_.reset();
    findPending_ = false;
}

void ReportViewModel::BeginFind(WorkDone& done)
{
    // The needle is in the report's encoding, known once its bytes are read.
    findPending_ = false;
    const std::optional<std::string> needle = Encode(text_.TextEncoding(), findText_);
    // No rows means not found only when nothing is loading, since lines may still come.
    if (!needle || needle->empty() || (rows_.RowCount() == 0 && !load_)) {
        done.found = false;
        return;
    }
    // The length in encoded bytes is kept, because the match is selected later, when the needle is
    // gone.
    needleBytes_ = needle->size();
    search_ = std::make_unique<ShownSearch>(rows_, *needle, SearchStart(findForward_), findForward_);
}

void ReportViewModel::EndFind(WorkDone& done, bool found)
{
    // The place is read before the search that holds it is dropped.
    const Place place = search_->Found();
    search_.reset();
    if (found)
        Select(place, {place.line, place.byte + needleBytes_});
    done.found = found;
}

void ReportViewModel::SetMessagesOnly(bool messagesOnly)
{
    if (messagesOnly == MessagesOnly())
        return;
    const Place anchor = Anchor();
    const Place caret = Caret();
    const bool selected = HasSelection();
    ResetRows(messagesOnly ? ShownRows::Lines::MessagesOnly : ShownRows::Lines::All);
    // A selection stays where both its ends still show.
    const bool keepSelection = selected && rows_.IsShown(anchor.line) && rows_.IsShown(caret.line);
    caret_ = rows_.SpotOf(caret);
    anchor_ = keepSelection ? rows_.SpotOf(anchor) : caret_;
    sight_ = Sight::Centre;
}

std::size_t ReportViewModel::NumberCharacters() const
{
    // A report of 12345 lines needs five digits and one character of space, so 6; with all lines
    // shown there are no numbers.
    return MessagesOnly() ? std::to_string(text_.LineCount()).size() + 1 : 0;
}

ReportViewModel::Spot ReportViewModel::SightSpot(Sight sight) const
{
    // A selection within one row is shown from its start; one over several rows by its caret.
    if (sight == Sight::Show || sight == Sight::Centre)
        return SelectionStart().row == caret_.row ? SelectionStart() : caret_;
    return caret_;
}

std::size_t TopRowFor(ReportViewModel::Sight sight, std::size_t top, std::size_t page, std::size_t rowCount,
                      std::size_t caretRow)
{
    using Sight = ReportViewModel::Sight;
    page = std::max<std::size_t>(1, page);
    // The last top fills the page to the final row: 100 rows on a page of 20 give 80.
    const std::size_t lastTop = rowCount > page ? rowCount - page : 0;
    switch (sight) {
    case Sight::None: break;
    case Sight::PageUp:
    case Sight::PageDown:
    case Sight::Follow:
        if (sight == Sight::PageUp)
            top = top > page ? top - page : 0;
        else if (sight == Sight::PageDown)
            top = std::min(lastTop, top + page);
        if (caretRow < top)
            top = caretRow;
        else if (caretRow >= top + page)
            top = caretRow - page + 1;
        break;
    case Sight::Show:
    case Sight::Centre:
        // Show leaves the page alone when the row is already on it, while Centre always moves: row
        // 50 on a page of 20 gives top 40.
        if (sight == Sight::Centre || caretRow < top || caretRow >= top + page)
            top = caretRow > page / 2 ? caretRow - page / 2 : 0;
        break;
    }
    // The limit holds for Sight::None as well, so a top left over from a longer list of rows is
    // pulled back.
    return std::min(top, lastTop);
}

double LeftFor(ReportViewModel::Sight sight, double left, double room, double x, double characterWidth)
{
    using Sight = ReportViewModel::Sight;
    switch (sight) {
    case Sight::None: break;
    case Sight::PageUp:
    case Sight::PageDown:
    case Sight::Follow:
        if (x < left)
            return x;
        // It scrolls just far enough for the whole character: x = 500, width 10 and room 300 give
        // 210.
        if (x + characterWidth > left + room)
            return x + characterWidth - room;
        break;
    case Sight::Show:
    case Sight::Centre:
        // Some of what follows the start shows too.
        if (x < left || x > left + room - characterWidth * 4)
            return std::max(0.0, x - room / 3);
        break;
    }
    return left;
}

} // namespace report
