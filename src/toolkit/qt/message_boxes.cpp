#include "toolkit/qt/message_boxes.h"

#include <algorithm>

#include <QApplication>
#include <QBackingStore>
#include <QFontMetrics>
#include <QGridLayout>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "toolkit/qt/background_picture.h"
#include "toolkit/qt/first_screen_paint.h"

namespace {

// Room the window manager takes beside the caption on each side of a title
// bar (the icon on one, three buttons on the other); the caption is centred.
constexpr int TitleBarSideWidth = 64;

// A box is as wide as its text, and the window manager cuts a caption wider
// than that ("Czytanie... z dysku"): widen the box to the caption.
void WidenToCaption(QMessageBox& box)
{
    const int needed =
        QFontMetrics(CaptionFont(box.font())).horizontalAdvance(box.windowTitle()) + 2 * TitleBarSideWidth;
    // The box fixes its own size from its layout, so the width goes in there.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const QMargins margins = grid->contentsMargins();
        const int inside = needed - margins.left() - margins.right();
        grid->addItem(new QSpacerItem(inside, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
}

bool LaysOutAlikeWithoutDocument(const QString& text)
{
    // A document steps tabs and breaks lines at carriage returns; the plain layout does neither.
    return std::none_of(text.cbegin(), text.cend(), [](QChar letter) { return letter < u' ' && letter != u'\n'; });
}

// About the size a box of this kind takes: a box wraps its text at half the
// screen or 500 pixels, and a compile error runs to a few lines where the
// question has one.
QSize LikelySize(const QMessageBox& box, int flags)
{
    const QFontMetrics metrics(box.font());
    const int wrapWidth = std::min(box.screen()->availableGeometry().width() / 2, 500);
    return {wrapWidth + metrics.height(), (toolkit::IsQuestion(flags) ? 6 : 8) * metrics.height()};
}

// A box of this kind over the owner, all done but its texts.
ProgramMessageBox* MadeAhead(QWidget* owner, int flags)
{
    auto* box = new ProgramMessageBox(owner);
    SetUpBoxKind(*box, flags);
    box->ensurePolished();
    // The caption's face is matched here rather than at start-up, where it
    // would cost its memory in every session.
    QFontMetrics(CaptionFont(box->font())).horizontalAdvance(QStringLiteral("Błąd kompilacji!"));
    box->CreateWindowAhead();
    // The backing store's shared memory is made now; the first paint keeps it
    // when the box's real size is between half of it and all of it.
    box->backingStore()->resize(LikelySize(*box, flags));
    return box;
}

} // namespace

void ProgramMessageBox::setVisible(bool visible)
{
    CentredOverOwner::setVisible(visible);
    if (visible)
        GiveBackgroundPicture(*this);
}

QFont CaptionFont(QFont windowFont)
{
    windowFont.setBold(true);
    return windowFont;
}

void SetUpBoxKind(QMessageBox& box, int flags)
{
    box.setWindowModality(Qt::ApplicationModal);
    // Texts name files and quote the compiler, and are shown as written.
    box.setTextFormat(Qt::PlainText);
    switch (flags & 0xF0) {
    case toolkit::StopBox: box.setIcon(QMessageBox::Critical); break;
    case 0x20: box.setIcon(QMessageBox::Question); break;
    case 0x40: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::Warning); break;
    }
    if (toolkit::IsQuestion(flags)) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
}

void PaintBoxLetters()
{
    const QString letters = QStringLiteral("AĄBCĆDEĘFGHIJKLŁMNŃOÓPQRSŚTUVWXYZŹŻaąbcćdeęfghijklłmnńoópqrsśtuvwxyzźż"
                                           "0123456789()[]{}<>:;.,'\"!?-+*/=_");
    for (const char* kind : {"QMessageBox", "QLabel", "QPushButton"}) {
        const QFont font = QApplication::font(kind);
        const QFontMetrics metrics(font);
        QImage picture(metrics.horizontalAdvance(letters) + 2, metrics.height(), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&picture);
        painter.setFont(font);
        // A glyph is kept for each quarter-pixel position it is drawn at.
        for (const qreal shift : {0.0, 0.25, 0.5, 0.75})
            painter.drawText(QPointF(shift, metrics.ascent()), letters);
    }
}

void HoldTextSelectionUntilPainted(QMessageBox& box, const QString& text)
{
    const Qt::TextInteractionFlags held = box.textInteractionFlags();
    if (held == Qt::NoTextInteraction || !LaysOutAlikeWithoutDocument(text))
        return;
    box.setTextInteractionFlags(Qt::NoTextInteraction);
    AtFirstScreenPaint(box, [&box, held] {
        // After this paint is flushed to the screen.
        QTimer::singleShot(0, &box, [&box, held] { box.setTextInteractionFlags(held); });
    });
}

void SetUpBoxTexts(QMessageBox& box, const QString& text, const QString& caption)
{
    box.setWindowTitle(caption);
    box.setText(text);
    WidenToCaption(box);
}

ReadyBoxes::~ReadyBoxes()
{
    for (Ready& ready : ready_)
        delete ready.box;
}

void ReadyBoxes::Prepare(QWidget* owner)
{
    while (PrepareNext(owner)) {
    }
}

bool ReadyBoxes::PrepareNext(QWidget* owner)
{
    for (Ready& ready : ready_) {
        if (ready.box && ready.box->parentWidget() != owner)
            delete ready.box;
        if (!ready.box) {
            ready.box = MadeAhead(owner, ready.flags);
            return true;
        }
    }
    return false;
}

std::unique_ptr<ProgramMessageBox> ReadyBoxes::Take(int flags, QWidget* owner)
{
    for (Ready& ready : ready_) {
        if (!ready.box || !toolkit::SameBoxKind(flags, ready.flags))
            continue;
        if (ready.box->parentWidget() != owner) {
            delete ready.box;
            return nullptr;
        }
        std::unique_ptr<ProgramMessageBox> box(ready.box.data());
        ready.box = nullptr;
        return box;
    }
    return nullptr;
}
