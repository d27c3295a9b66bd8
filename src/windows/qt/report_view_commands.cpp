/*
 * Carries out the view's commands, whether they come from a key, the context menu or the owner of
 * the view. CreateActions binds each action to its method, so menu and keys share one path. A
 * command changes the model first and then calls Shown, which scrolls, repaints and informs
 * assistive technology. StartFind differs: it hands the outcome of its first slice to AfterWork.
 */
#include "windows/qt/report_view.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QScrollBar>

#include "windows/qt/report_view_accessible.h"

// The report view's commands: the context menu, the keys that work it, and
// what the report window asks of the view.

void ReportView::CreateActions()
{
    // Copy and select all answer their keys only while the view has the focus, so other fields in
    // the window keep theirs. The message and find keys work anywhere in the window.
    copy_ = AddAction("CopyText", QStringLiteral("Kopiuj"), QKeySequence::Copy, Qt::WidgetShortcut);
    connect(copy_, &QAction::triggered, this, &ReportView::Copy);
    selectAll_ = AddAction("SelectAllText", QStringLiteral("Zaznacz wszystko"), QKeySequence::SelectAll,
                           Qt::WidgetShortcut);
    connect(selectAll_, &QAction::triggered, this, &ReportView::SelectAll);
    nextMessage_ = AddAction("NextMessage", QStringLiteral("Następny komunikat"), QKeySequence(Qt::Key_F8),
                             Qt::WindowShortcut);
    connect(nextMessage_, &QAction::triggered, this, &ReportView::GoToNextMessage);
    previousMessage_ = AddAction("PreviousMessage", QStringLiteral("Poprzedni komunikat"),
                                 QKeySequence(Qt::SHIFT | Qt::Key_F8), Qt::WindowShortcut);
    connect(previousMessage_, &QAction::triggered, this, &ReportView::GoToPreviousMessage);
    find_ = AddAction("FindText", QStringLiteral("Szukaj..."), QKeySequence::Find, Qt::WindowShortcut);
    connect(find_, &QAction::triggered, this, &ReportView::FindRequested);
    messagesOnly_ = AddAction("MessagesOnly", QStringLiteral("Tylko komunikaty"), {}, Qt::WidgetShortcut);
    messagesOnly_->setCheckable(true);
    connect(messagesOnly_, &QAction::toggled, this, &ReportView::SetMessagesOnly);
}

QAction* ReportView::AddAction(const char* name, const QString& caption, const QKeySequence& keys,
                               Qt::ShortcutContext context)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(keys);
    action->setShortcutContext(context);
    // A shortcut works only once its action belongs to a widget.
    addAction(action);
    return action;
}

void ReportView::SetMessagesOnly(bool messagesOnly)
{
    // Also ends the recursion: setChecked below emits toggled, which calls this method again. The
    // model must therefore hold the new value before setChecked runs.
    if (messagesOnly == MessagesOnly())
        return;
    model_.SetMessagesOnly(messagesOnly);
    messagesOnly_->setChecked(messagesOnly);
    ResetShownRows();
    // Offsets count the shown text, so its change is announced before Shown reports the selection.
    NotifyReportTextChanged(this);
    Shown();
}

void ReportView::SelectAll()
{
    model_.SelectAll();
    Shown();
}

QString ReportView::SelectedText() const { return QString::fromStdU16String(model_.SelectedText(u"\n")); }

void ReportView::Copy() const
{
    // With nothing to copy, the clipboard keeps its content.
    if (model_.CanCopy())
        QGuiApplication::clipboard()->setText(SelectedText());
}

void ReportView::SelectLine(std::size_t line)
{
    model_.SelectLine(line);
    horizontalScrollBar()->setValue(0);
    Shown();
    // Until the window has its size, and until the user scrolls.
    centreCaret_ = true;
}

bool ReportView::GoToNextMessage()
{
    const bool moved = model_.GoToNextMessage();
    // Runs whether or not the caret moved; the result only tells the caller.
    Shown();
    return moved;
}

bool ReportView::GoToPreviousMessage()
{
    const bool moved = model_.GoToPreviousMessage();
    Shown();
    return moved;
}

bool ReportView::Find(const QString& text, bool forward)
{
    // Searches to the end before returning, unlike StartFind.
    const bool found = model_.Find(Utf16(text), forward);
    Shown();
    return found;
}

void ReportView::StartFind(const QString& text, bool forward)
{
    // Lifts a pause left from when the window was closed, so that the search can go on.
    paused_ = false;
    AfterWork(model_.StartFind(Utf16(text), forward, FirstWorkTime));
}

void ReportView::SetSpots(Spot anchor, Spot caret)
{
    model_.SetSelection(anchor, caret);
    Shown();
}

void ReportView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("ReportMenu"));
    menu.addActions({copy_, selectAll_});
    menu.addSeparator();
    menu.addActions({nextMessage_, previousMessage_});
    menu.addSeparator();
    menu.addAction(find_);
    menu.addSeparator();
    menu.addAction(messagesOnly_);
    // The states are worked out anew at each opening. A disabled action ignores its key too, so
    // they are undone once exec returns, which is when the menu has closed.
    copy_->setEnabled(model_.CanCopy());
    selectAll_->setEnabled(model_.CanSelectAll());
    nextMessage_->setEnabled(model_.CanGoToMessage());
    previousMessage_->setEnabled(model_.CanGoToMessage());
    menu.exec(event->globalPos());
    // Their keys work whatever the menu showed.
    for (QAction* action : {copy_, selectAll_, nextMessage_, previousMessage_})
        action->setEnabled(true);
}
