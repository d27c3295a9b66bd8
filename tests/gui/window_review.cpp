/*
 * Renders the widget itself with grab, and creates the folder first because QPixmap::save makes no
 * missing folders.
 */
#include "gui/window_review.h"

#include <QDir>
#include <QPixmap>
#include <QString>
#include <QWidget>

void SaveForReview(QWidget& widget, const QString& fileName)
{
    const QString folder = qEnvironmentVariable("DURVAN_RENDER_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    widget.grab().save(QDir(folder).filePath(fileName));
}
