#pragma once

#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

// The bytes of one report, indexed by line once and decoded a line at a time,
// so that a log of tens of megabytes costs little more than its bytes.
class ReportText {
public:
    enum class Encoding { Utf8, Windows1250 };

    ReportText();
    // CR LF, a lone LF and a lone CR each end a line; an end at the very end
    // of the bytes starts no further line.
    explicit ReportText(QByteArray bytes);

    qsizetype lineCount() const { return qsizetype(starts_.size()) - 1; }
    // The line without its end, decoded.
    QString line(qsizetype index) const;
    QByteArrayView lineBytes(qsizetype index) const;
    // The byte length of the longest line: an upper bound of its characters.
    qsizetype longestLineBytes() const { return longestLineBytes_; }
    Encoding encoding() const { return encoding_; }
    // Every line followed by '\n'.
    QString text() const;

private:
    void IndexLines(qsizetype from);

    QByteArray bytes_;
    // Where each line starts, then the end of the bytes.
    std::vector<qsizetype> starts_;
    qsizetype longestLineBytes_ = 0;
    Encoding encoding_ = Encoding::Utf8;
    // Decoding a line never depends on the line before.
    mutable QStringDecoder windows1250_;
};

// True when the bytes are valid UTF-8 from end to end.
bool IsValidUtf8(QByteArrayView bytes);
