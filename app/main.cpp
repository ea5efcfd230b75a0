#include <cstdio>

#include "app/FloatingPoint.h"
#include "app/Unit1.h"
#include "platform/Exceptions.h"

int main()
{
    MaskFloatingPointExceptions();
    try {
        Application->Initialize();
        Application->CreateForm(frmGL);
        Application->Run();
    } catch (const EPlatformFatal& e) {
        std::fprintf(stderr, "walkthrough: %s\n", e.what());
        return 1;
    }
    return 0;
}
