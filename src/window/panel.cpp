// SPDX-License-Identifier: GPL-3.0-or-later
// The panel's own state: the pen in force and the groups of controls that
// fold in and out.
#include "window/main_window.h"

namespace zil {

// Each pen button sets the canvas's pen mode and shows only its own one of schwarz, weiß and rot;
// the marker pen also shows Größe. Each fold button reads one control's shown state and sets its
// whole group to the opposite, so a group that is out of step is brought back into line by one
// click.
void MainWindow::Command1_Click() {
    canvas_.setMode(Pen::Black);
    setShown(Control::schwarz, true);
    setShown(Control::weiß, false);
    setShown(Control::rot, false);
}

void MainWindow::Command2_Click() {
    canvas_.setMode(Pen::White);
    setShown(Control::schwarz, false);
    setShown(Control::weiß, true);
    setShown(Control::rot, false);
}

void MainWindow::Wertsetzen_Click() {
    canvas_.setMode(Pen::Marker);
    setShown(Control::Größe, true);
    setShown(Control::schwarz, false);
    setShown(Control::weiß, false);
    setShown(Control::rot, true);
}

void MainWindow::Command6_Click() {
    // links alone decides for all five: if it is shown, all five are hidden, whatever the other
    // four show.
    const bool show = !isShown(Control::links);
    for (const Control c :
         {Control::links, Control::rechts, Control::oben, Control::unten, Control::norm}) {
        setShown(c, show);
    }
}

void MainWindow::Spiegeln_Click() {
    const bool show = !isShown(Control::SpiegelHoriz);
    setShown(Control::SpiegelHoriz, show);
    setShown(Control::SpiegelVert, show);
}

void MainWindow::Weitere_Click() {
    // Image1 stands for the group. Hiding also hides Größe, but showing leaves Größe as it is.
    if (isShown(Control::Image1)) {
        for (const Control c :
             {Control::Image1, Control::Größe, Control::Wertsetzen, Control::Rückgängig}) {
            setShown(c, false);
        }
    } else {
        // Größe waits for the marker pen.
        for (const Control c : {Control::Image1, Control::Rückgängig, Control::Wertsetzen}) {
            setShown(c, true);
        }
    }
}

}  // namespace zil
