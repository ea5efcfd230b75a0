/*
 * RunModelTool's result becomes the process's exit status.
 */
#include <iostream>

#include "tools/ModelTool.h"

int main(int argc, char** argv)
{
    // Starts past argv[0], the program's name.
    return RunModelTool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
