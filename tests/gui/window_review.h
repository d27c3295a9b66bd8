#pragma once

class QString;
class QWidget;

// When DURVAN_RENDER_DIR is set, saves a picture of the widget there for a
// person to look at; otherwise does nothing.
void SaveForReview(QWidget& widget, const QString& fileName);
