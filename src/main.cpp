/*
 * Hands the command line and the type registration function to gameMain.
 */
#include "platform/app/app.h"
#include "platform/core/register_types.h"

int main(int argc, char** argv) { return zelk::gameMain(argc, argv, zelk::registerGameTypes); }
