#include "windows/report_text.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr QStringConverter::Flags LineFlags = QStringConverter::Flag::Stateless;

QStringDecoder Windows1250Decoder()
{
    // Qt finds the code page through ICU. A Qt built without ICU (common on
    // Windows) falls back to the system's code page, 1250 on a Polish Windows.
    QStringDecoder decoder("windows-1250", LineFlags);
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringConverter::System, LineFlags);
    return decoder;
}

bool StartsWithUtf8Mark(const QByteArray& bytes) { return bytes.startsWith("\xEF\xBB\xBF"); }

} // namespace

bool IsValidUtf8(QByteArrayView bytes)
{
    // Checked in pieces so that no decoded copy of the whole text is made; a
    // piece never ends inside a sequence, so each can be checked on its own.
    constexpr qsizetype Piece = qsizetype(1) << 20;
    QString scratch(Piece + 4, Qt::Uninitialized);
    qsizetype at = 0;
    while (at < bytes.size()) {
        qsizetype end = std::min(bytes.size(), at + Piece);
        for (int back = 0; back < 3 && end < bytes.size() && (uchar(bytes[end]) & 0xC0) == 0x80; ++back)
            --end;
        QStringDecoder decoder(QStringConverter::Utf8,
                               QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        decoder.appendToBuffer(scratch.data(), bytes.sliced(at, end - at));
        if (decoder.hasError())
            return false;
        at = end;
    }
    return true;
}

ReportText::ReportText() : starts_{0}, windows1250_(Windows1250Decoder()) {}

ReportText::ReportText(QByteArray bytes) : bytes_(std::move(bytes)), windows1250_(Windows1250Decoder())
{
    encoding_ = IsValidUtf8(bytes_) ? Encoding::Utf8 : Encoding::Windows1250;
    // The byte-order mark is not part of the first line.
    IndexLines(encoding_ == Encoding::Utf8 && StartsWithUtf8Mark(bytes_) ? 3 : 0);
}

void ReportText::IndexLines(qsizetype from)
{
    const char* data = bytes_.constData();
    const char* end = data + bytes_.size();
    auto find = [end](const char* from, char c) {
        const void* found = std::memchr(from, c, std::size_t(end - from));
        return found ? static_cast<const char*>(found) : end;
    };
    starts_.clear();
    starts_.reserve(std::size_t(bytes_.size() / 64 + 2));
    const char* at = data + from;
    if (at < end)
        starts_.push_back(from);
    // Both searches move forward only, so the bytes are scanned about twice.
    const char* lineFeed = find(at, '\n');
    const char* carriageReturn = find(at, '\r');
    qsizetype longest = 0;
    for (;;) {
        const char* lineEnd = std::min(lineFeed, carriageReturn);
        longest = std::max(longest, qsizetype(lineEnd - at));
        if (lineEnd == end)
            break;
        at = lineEnd + 1;
        if (lineEnd == carriageReturn && at < end && *at == '\n')
            ++at;
        if (at == end)
            break;
        starts_.push_back(at - data);
        if (lineFeed < at)
            lineFeed = find(at, '\n');
        if (carriageReturn < at)
            carriageReturn = find(at, '\r');
    }
    starts_.push_back(bytes_.size());
    longestLineBytes_ = longest;
}

QByteArrayView ReportText::lineBytes(qsizetype index) const
{
    if (index < 0 || index >= lineCount())
        return {};
    const qsizetype start = starts_[std::size_t(index)];
    qsizetype end = starts_[std::size_t(index) + 1];
    // A CR right before an LF is always the first half of a CR LF pair.
    if (end > start && bytes_[end - 1] == '\n')
        --end;
    if (end > start && bytes_[end - 1] == '\r')
        --end;
    return QByteArrayView(bytes_.constData() + start, end - start);
}

QString ReportText::line(qsizetype index) const
{
    const QByteArrayView bytes = lineBytes(index);
    if (encoding_ == Encoding::Utf8)
        return QString::fromUtf8(bytes);
    return windows1250_.decode(bytes);
}

QString ReportText::text() const
{
    QString text;
    text.reserve(bytes_.size());
    for (qsizetype i = 0; i < lineCount(); ++i) {
        text += line(i);
        text += QLatin1Char('\n');
    }
    return text;
}
