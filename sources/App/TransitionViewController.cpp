// TransitionViewController: a container as large as the main screen.
#include "App/TransitionViewController.h"

#include "Platform/UI/Screen.h"

void TransitionViewController::loadView() { setView(ui::make<TransitionView>(ui::Screen::main().bounds())); }

TransitionView* TransitionViewController::getView() { return static_cast<TransitionView*>(view().get()); }
