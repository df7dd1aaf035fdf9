// The graph part of the calculation window: the graph menu, the position
// display under the mouse on the picture box (Shift+click switches it,
// Ctrl+click marks a point), the coordinate boxes TXYZ1..TXYZ3 and the two
// demonstration graphs.
#pragma once

#include <QObject>
#include <QPointF>
#include <QRect>

#include <array>

class QAction;
class QLineEdit;
class QMenu;

namespace zevra {

class FMain;
class Interp;

class GraphView : public QObject {
    Q_OBJECT
public:
    // Adds the graph menu and the coordinate boxes to the window and watches
    // its picture box. Owned by the window.
    explicit GraphView(FMain& window);

    QMenu* menu() const { return menu_; }
    QLineEdit* TXYZ(int n) const { return boxes_[static_cast<size_t>(n - 1)]; }  // n = 1..3
    // The layout's places of the three boxes (they keep their visibility).
    void placeBoxes(const std::array<QRect, 3>& places);

    // Menu commands.
    void GrfPtON_Click();
    void GrfPtOFF();
    void GrfXYSet_Click();
    void GrfXYZSet_Click();
    void GrfPtTxtOFF_Click();
    void Grf1Shw_Click() { demonstration(false); }
    void Grf2Shw_Click() { demonstration(true); }

    // The mouse over the picture box at `pixel` (widget pixels): the position
    // display of a move, of a plain click and of a Ctrl+click mark.
    void mouseMoved(QPointF pixel);
    void clicked(QPointF pixel);
    void marked(QPointF pixel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Interp& interp() const;
    void createMenu();
    void createBoxes();
    void showBoxes(int count);
    void boxEdited(int index0);
    void nextBox(int index0);
    // The mouse position in graph units rounded for display (x, upward y);
    // false after a rounding error was reported.
    bool displayedPosition(QPointF pixel, bool rounded, double& x, double& upY);
    void demonstration(bool cosine);

    FMain& window_;
    QMenu* menu_ = nullptr;
    std::array<QLineEdit*, 3> boxes_{};
    QAction* GrfPtON_ = nullptr;
    QAction* GrfPtOFF_ = nullptr;
    QAction* GrfXYSet_ = nullptr;
    QAction* GrfXYZSet_ = nullptr;
    QAction* GrfPtTxtOFF_ = nullptr;
    QAction* Grf1Shw_ = nullptr;
    QAction* Grf2Shw_ = nullptr;
};

}  // namespace zevra
