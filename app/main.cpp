/*
 * Hands the command line to Run and returns its exit code.
 */
#include "app/Launcher.h"

int main(int argc, char** argv) { return convoy::app::Run(argc, argv); }
