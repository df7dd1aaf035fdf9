#include "calcwin/qt_japanese.h"

#include <QAction>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTranslator>

namespace zevra {

QTranslator* installQtJapanese(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    // qtbase_ja carries the widgets' texts (dialogs, message boxes, menus).
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

QMenu* programTextMenu(QPlainTextEdit* box) {
    QMenu* menu = box->createStandardContextMenu();
    for (QAction* a : menu->actions()) {
        // The entry's text holds its key after a tab.
        if (a->objectName() == QLatin1String("select-all")) a->setText(a->text().section(QChar('\t'), 0, 0));
    }
    return menu;
}

}  // namespace zevra
