// The reference for start-up on a real display: a plain Qt Widgets window of
// the main window's shape (menus, eight buttons with SVG pictures, three
// status panels), written as any Qt program would write it.
#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolButton>

// No action or button is connected to anything: the window only has to appear, and the event loop
// then runs until it is closed. The application object must exist before any widget and, being
// declared first, is destroyed last.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Durvan"));
    window.setWindowIcon(QIcon(QStringLiteral(":/pictures/app_icon.svg")));

    // The first string of a row is the menu's title, the others its items. A null ends a short row
    // early, so the second menu gets one item.
    const char* menus[][4] = {{"&Pliki", "&Nowy plik", "&Otwórz plik", "&Koniec"},
                              {"&Edytor", "Uruchom &edytor", nullptr, nullptr},
                              {"&Kompilacja", "&Kompiluj program", "&Uruchom program", "Kompletny &raport"},
                              {"Konfiguracja", "Szukaj edytora", "Szukaj kompilatora", "Pokaż konfigurację"},
                              {"&Info", "Opis &bibliotek (RTL)", "Opis &języka", "&O programie..."}};
    for (const auto& items : menus) {
        // The Polish letters take two bytes each in UTF-8, so reading them as Latin-1 would garble
        // them.
        QMenu* menu = window.menuBar()->addMenu(QString::fromUtf8(items[0]));
        for (int i = 1; i < 4 && items[i]; ++i)
            menu->addAction(QString::fromUtf8(items[i]));
    }

    // Parents own everything made with new here: destroying the window also deletes client, its
    // layout and its buttons.
    auto* client = new QWidget(&window);
    auto* row = new QHBoxLayout(client);
    for (const char* picture : {"new_file", "open_file", "editor", "compile", "run", "library_doc", "language_doc",
                                "compiler_doc"}) {
        auto* button = new QToolButton(client);
        // The name replaces %1, so "editor" loads :/pictures/editor.svg from the resources built
        // into the program.
        button->setIcon(QIcon(QStringLiteral(":/pictures/%1.svg").arg(QLatin1String(picture))));
        button->setIconSize(QSize(55, 55));
        button->setToolTip(QLatin1String(picture));
        row->addWidget(button);
    }
    window.setCentralWidget(client);
    for (const char* panel : {"Plik: Start", "Kompilator: fpc", "Edytor: mousepad"})
        window.statusBar()->addWidget(new QLabel(QLatin1String(panel)));

    window.resize(552, 134);
    window.move(0, 1);
    window.show();
    return app.exec();
}
