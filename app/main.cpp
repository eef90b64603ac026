// The program's start: the application object, its title, the main window and the message loop.
#include "main.h"

int main()
{
    TMainForm* form = nullptr;
    try {
        Application->Initialize();
        Application->Title = "RFID VQ6170 Application Software";
        CreateForm(form);
        Application->Run();
    } catch (const Exception& e) {
        Application->ShowException(e);
    }
    delete form;
    return 0;
}
