/*
 * Settles the command line first, before the platform is initialised, and runs the form only when
 * no exit status came back.
 */
#include <cstdio>
#include <iostream>

#include "app/CommandLine.h"
#include "app/Unit1.h"
#include "platform/Application.h"
#include "platform/Exceptions.h"
#include "platform/FloatingPoint.h"

int main(int argc, char** argv)
{
    if (const std::optional<int> Status = HandleCommandLine(argc, argv, std::cout, std::cerr)) return *Status;
    MaskFloatingPointExceptions();
    try {
        Application->Initialize();
        Application->CreateForm(frmGL);
        Application->Run();
    } catch (const EPlatformFatal& e) {
        // A fatal platform error becomes a message and status 1.
        std::fprintf(stderr, "walkthrough: %s\n", e.what());
        return 1;
    }
    return 0;
}
