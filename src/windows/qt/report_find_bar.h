#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

// The find bar under the report's text: "Szukaj:" and the text to find.
// Enter finds the next match, Shift+Enter the previous one, Escape closes it.
class ReportFindBar : public QWidget {
    Q_OBJECT
public:
    explicit ReportFindBar(QWidget* parent = nullptr);

    QString Text() const;
    // Shows the bar with its text selected, ready for typing.
    void Open();
    // Says whether the last search found anything.
    void ShowFound(bool found);

signals:
    void FindNext();
    void FindPrevious();
    void Closed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLineEdit* field_ = nullptr;
    QLabel* result_ = nullptr;
};
