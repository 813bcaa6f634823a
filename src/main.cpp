/*
 * Program entry point: passes the arguments to the application and returns its exit status.
 */
#include "app/VocalyteApp.h"

int main(int argc, char** argv) {
    return vocalyte::VocalyteApp::run(argc, argv);
}
