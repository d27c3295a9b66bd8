#pragma once

#include <cstddef>
#include <unordered_map>

#include <QFont>
#include <QString>

#include "report/report_view_model.h"

// The rows of the screen as the report view paints them: decoded, their tabs
// turned into spaces, measured in the view's font. They are kept from one
// paint to the next, so a long row is not decoded for every one.
class PaintedRows {
public:
    struct Row {
        report::ShownRows::Row row;
        QString decoded;
        QString shown;
        report::MessageKind kind = report::MessageKind::None;
    };

    explicit PaintedRows(const report::ReportViewModel& model) : model_(model) {}

    // The font the rows are measured in; forgets every row.
    void SetFont(const QFont& font);
    void Clear() { rows_.clear(); }
    // Forgets the rows off the screen.
    void KeepOnly(std::size_t first, std::size_t count);
    const Row& At(std::size_t row) const;

    qreal CharacterWidth() const { return characterWidth_; }
    int LineHeight() const { return lineHeight_; }
    int Ascent() const { return ascent_; }
    // Where a column of the painted row starts, where the unit of its text
    // does, and the column nearest to x.
    qreal ColumnX(const QString& shown, qsizetype column) const;
    qreal UnitX(const Row& row, std::size_t unit) const;
    qsizetype ColumnAt(const QString& shown, qreal x) const;
    // The unit of the row's text at x.
    std::size_t UnitAt(const Row& row, qreal x) const;

    // Rows longer than this many columns are measured as fixed pitch and painted only where they show.
    static constexpr qsizetype LongRow = 1000;

private:
    const report::ReportViewModel& model_;
    QFont font_;
    qreal characterWidth_ = 1;
    int lineHeight_ = 1;
    int ascent_ = 0;
    mutable std::unordered_map<std::size_t, Row> rows_;
};

std::u16string_view Utf16(const QString& text);
