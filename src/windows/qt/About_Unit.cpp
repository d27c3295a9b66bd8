#include "windows/qt/About_Unit.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStringList>
#include <QTextDocument>

#include "texts/window_texts.h"
#include "toolkit/qt/pictures.h"
#include "windows/qt/caption_blue.h"
#include "windows/qt/design_font.h"

namespace {

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, const QFont& font, int left, int top)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(font);
    label->move(left, top);
    return label;
}

// The description's lines keep their leading and trailing blanks.
const QStringList& DescriptionLines()
{
    static const QStringList lines = [] {
        QStringList all;
        for (const char* line : AboutDescriptionLines)
            all << QString::fromUtf8(line);
        return all;
    }();
    return lines;
}

// The description's lines were measured for "MS Sans Serif"; where it is
// missing, faces of similar width keep them from wrapping out of sight.
QFont DescriptionFont()
{
    QFont font = DesignFont(QStringLiteral("MS Sans Serif"), 13);
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                      QStringLiteral("Arial"), QStringLiteral("DejaVu Sans Condensed")});
    return font;
}

// Where none of those faces is found, the text takes the largest size, up to
// its own, at which all of it is in sight: the area cannot be scrolled.
void FitDescription(QPlainTextEdit* memo)
{
    QFont font = memo->font();
    const int width = memo->width() - 2 * memo->frameWidth();
    const int height = memo->height() - 2 * memo->frameWidth();
    for (int size = font.pixelSize(); size > 9; --size) {
        font.setPixelSize(size);
        QTextDocument probe;
        probe.setDefaultFont(font);
        probe.setDocumentMargin(memo->document()->documentMargin());
        probe.setPlainText(memo->toPlainText());
        probe.setTextWidth(width);
        // The last line may touch the bottom margin, not pass the area's edge.
        if (probe.size().height() - probe.documentMargin() + 1 <= height)
            break;
    }
    memo->setFont(font);
}

} // namespace

TAbout_Form::TAbout_Form(QWidget* mainWindow)
    : QDialog(mainWindow,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                  Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint),
      placement_(mainWindow)
{
    setObjectName(QStringLiteral("About_Form"));
    setWindowTitle(QStringLiteral("Informacje"));
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(ClientWidth, ClientHeight);
    setFont(DesignFont(QStringLiteral("MS Sans Serif"), 11));

    // Creation order is the tab order: the button first, so it has the focus.
    CreateButton();
    CreateDescription();
    CreatePicture();
    CreateNote();
    CreateAuthorLine();
}

void TAbout_Form::CreatePicture()
{
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(8, 8, 161, 209);
    // Natural size from the top-left corner: the area cuts off the bottom rows.
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setScaledContents(false);
}

void TAbout_Form::PrepareFirstShowing()
{
    // Drawn when first seen, at the pixel ratio of the screen it is seen on.
    Image1->setPixmap(RenderPicture(QStringLiteral("about"), PictureSize, Image1->devicePixelRatioF(), Qt::white));
    // Sizing the texts matches their faces, which start-up need not wait for.
    for (QLabel* label : {Label1, Label5, Label2, Label6, Label4, Label7, Label8, Label9, Label10, Label3})
        label->adjustSize();
    Memo1->setFont(DescriptionFont());
    FitDescription(Memo1);
}

void TAbout_Form::CreateNote()
{
    const QFont bold = DesignFont(QStringLiteral("MS Sans Serif"), 11, true);
    Label1 = AddLabel(this, "Label1", QString::fromUtf8(AboutNoteLines[0]), bold, 184, 8);
    Label5 = AddLabel(this, "Label5", QString::fromUtf8(AboutNoteLines[1]), bold, 184, 24);
    Label2 = AddLabel(this, "Label2", QString::fromUtf8(AboutNoteLines[2]), bold, 185, 40);
    Label6 = AddLabel(this, "Label6", QString::fromUtf8(AboutNoteLines[3]), bold, 185, 56);
    Label4 = AddLabel(this, "Label4", QString::fromUtf8(AboutNoteLines[4]), bold, 185, 72);
    Label7 = AddLabel(this, "Label7", QString::fromUtf8(AboutNoteLines[5]), bold, 185, 88);
    Label8 = AddLabel(this, "Label8", QString::fromUtf8(AboutNoteLines[6]), bold, 185, 104);
    Label9 = AddLabel(this, "Label9", QString::fromUtf8(AboutNoteLines[7]), bold, 185, 120);
    Label10 = AddLabel(this, "Label10", QString::fromUtf8(AboutNoteLines[8]), bold, 183, 136);
}

void TAbout_Form::CreateAuthorLine()
{
    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setGeometry(184, 161, 137, 7);
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    // The etched line runs along the top edge, not through the middle.
    Bevel1->setFrameRect(QRect(0, 0, 137, 2));

    Label3 = AddLabel(this, "Label3", QString::fromUtf8(AboutAuthorLine), DesignFont(QStringLiteral("Arial"), 13, true),
                      184, 166);
    UseCaptionBlue(Label3, QPalette::Window);
}

void TAbout_Form::CreateButton()
{
    Zamknij = new QPushButton(QStringLiteral("Zamknij"), this);
    Zamknij->setObjectName(QStringLiteral("Zamknij"));
    Zamknij->setFont(DesignFont(QStringLiteral("MS Sans Serif"), 13, true));
    Zamknij->setGeometry(202, 192, 97, 25);
    connect(Zamknij, &QPushButton::clicked, this, &TAbout_Form::ZamknijClick);
}

void TAbout_Form::CreateDescription()
{
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(8, 224, 305, 249);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setReadOnly(true);
    Memo1->setPlainText(DescriptionLines().join(QLatin1Char('\n')));
    Memo1->setEnabled(false);
    // Disabled only so that it takes no focus and no scrolling; the text stays readable.
    QPalette readable = Memo1->palette();
    readable.setColor(QPalette::Disabled, QPalette::Text, readable.color(QPalette::Active, QPalette::Text));
    Memo1->setPalette(readable);
}

void TAbout_Form::ZamknijClick() { reject(); }

void TAbout_Form::setVisible(bool visible)
{
    if (visible && Image1->pixmap().isNull())
        PrepareFirstShowing();
    QDialog::setVisible(visible);
}

void TAbout_Form::showEvent(QShowEvent* event)
{
    // The base class would centre the dialog at every showing.
    if (!event->spontaneous())
        placement_.Shown(this);
}

void TAbout_Form::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous())
        placement_.Hidden(this);
    QDialog::hideEvent(event);
}
