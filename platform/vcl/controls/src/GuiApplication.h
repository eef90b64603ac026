// The GUI toolkit's application: started once, it routes keys through the forms' key
// preview. Private to this library.
#pragma once

class TForm;

// Called with each key press before the widget that has the focus sees it; true swallows it.
bool PreviewKeyPress(class QWidget* receiver, class QKeyEvent* event);
