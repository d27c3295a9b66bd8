#pragma once

#include <functional>

class QString;
class QWidget;

// Answers the next modal window (box or dialog) from a timer: waits up to
// timeoutMs for QApplication::activeModalWidget() and hands it to answer.
// When no modal window comes, the test fails instead of hanging later.
void AnswerNextModal(std::function<void(QWidget*)> answer, int timeoutMs = 5000);

// Presses the button with this text in the next modal window ("OK", "Tak", "Przerwij").
void PressInNextModal(const QString& buttonText, int timeoutMs = 5000);
