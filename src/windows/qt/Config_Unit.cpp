#include "windows/qt/Config_Unit.h"

#include <string>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStringList>

#include "globals/config_file.h"
#include "texts/window_texts.h"
#include "toolkit/qt/qt_toolkit.h"
#include "windows/qt/design_font.h"
#include "windows/qt/forms.h"

TConfig_Form::TConfig_Form(QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      placement_(mainWindow)
{
    setObjectName(QStringLiteral("Config_Form"));
    setWindowTitle(QStringLiteral("   Konfiguracja"));
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(ClientWidth, ClientHeight);
    setFont(DesignFont(QStringLiteral("MS Sans Serif"), 11));

    // Created first, so it is first in the tab order and has the focus.
    Button1 = new QPushButton(QStringLiteral("Zamknij"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setFont(DesignFont(QStringLiteral("MS Sans Serif"), 13, true));
    Button1->setGeometry(464, 160, 80, 29);
    connect(Button1, &QPushButton::clicked, this, &TConfig_Form::Button1Click);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(8, 0, 537, 153);
    Memo1->setFont(FixedPitchFont(11));
    // Long paths scroll sideways; they are never wrapped.
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setTabChangesFocus(true);

    // In the room left of "Zamknij"; selectable, but out of the tab order.
    FileLabel = new QLabel(this);
    FileLabel->setObjectName(QStringLiteral("FileLabel"));
    FileLabel->setGeometry(8, 160, 448, 29);
    FileLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
}

void TConfig_Form::ShowConfig()
{
    QStringList listing;
    for (const std::string& line : ConfigListing())
        listing << FromBytes(line);
    Memo1->setPlainText(listing.join(QLatin1Char('\n')));

    const QString file = FromBytes(ConfigFileInUse());
    const QString lead = FromBytes(ConfigFileLead());
    // A long path loses its middle, not the file's name; the hint has it whole.
    const int room = FileLabel->width() - FileLabel->fontMetrics().horizontalAdvance(lead);
    FileLabel->setText(lead + FileLabel->fontMetrics().elidedText(file, Qt::ElideMiddle, room));
    FileLabel->setToolTip(file);
    FileLabel->setAccessibleName(lead + file);
}

void TConfig_Form::Button1Click() { reject(); }

void TConfig_Form::showEvent(QShowEvent* event)
{
    // The base class would centre the dialog at every showing.
    if (!event->spontaneous())
        placement_.Shown(this);
}

void TConfig_Form::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous())
        placement_.Hidden(this);
    QDialog::hideEvent(event);
}

void ShowConfig()
{
    if (Config_Form)
        Config_Form->ShowConfig();
}
