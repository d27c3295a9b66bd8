/*
 * Builds a one-line search bar that does no searching itself: it emits signals, and its owner
 * reads Text, searches and reports back through ShowFound. The bar starts hidden, Open shows it,
 * and Escape hides it and emits Closed.
 */
#include "windows/qt/report_find_bar.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

ReportFindBar::ReportFindBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FindBar"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    auto* label = new QLabel(QStringLiteral("Szukaj:"), this);
    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("FindText"));
    field_->setAccessibleName(QStringLiteral("Szukaj:"));
    label->setBuddy(field_);
    result_ = new QLabel(this);
    result_->setObjectName(QStringLiteral("FindResult"));
    layout->addWidget(label);
    layout->addWidget(field_, 1);
    layout->addWidget(result_);
    connect(field_, &QLineEdit::returnPressed, this, [this] {
        if (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier)
            emit FindPrevious();
        else
            emit FindNext();
    });
    // textEdited comes only from the user's typing, so an old "not found" message goes as soon as
    // the text it spoke of changes.
    connect(field_, &QLineEdit::textEdited, this, [this] { result_->clear(); });
    setFocusProxy(field_);
    hide();
}

QString ReportFindBar::Text() const { return field_->text(); }

void ReportFindBar::Open()
{
    show();
    field_->setFocus(Qt::ShortcutFocusReason);
    field_->selectAll();
}

void ReportFindBar::ShowFound(bool found)
{
    result_->setText(found ? QString() : QStringLiteral("Nie znaleziono"));
}

void ReportFindBar::keyPressEvent(QKeyEvent* event)
{
    // The line edit leaves Escape unhandled, so the key reaches the bar although the field has the
    // focus.
    if (event->key() == Qt::Key_Escape) {
        hide();
        result_->clear();
        emit Closed();
        return;
    }
    QWidget::keyPressEvent(event);
}
