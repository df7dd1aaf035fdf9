/*
 * Copies object names into empty accessible descriptions, first for the window and then for its
 * descendant widgets, passing over unnamed ones and names starting with qt_.
 */
#include "calcwin/accessible_names.h"

#include <QWidget>

namespace zevra {

void describeControls(QWidget* window) {
    const auto describe = [](QWidget* w) {
        const QString name = w->objectName();
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")) && w->accessibleDescription().isEmpty())
            w->setAccessibleDescription(name);
    };
    describe(window);
    for (QWidget* w : window->findChildren<QWidget*>()) describe(w);
}

}  // namespace zevra
