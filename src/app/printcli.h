#pragma once
// typarium --print: sample sheets of the named fonts, printed without a window through
// the same print job as the Print button.
#include <QStringList>

class QTextStream;

// Whether the command line asks for it (its first argument is --print).
bool isPrintCommand(int argc, char** argv);
// The program entry for it: makes the application object (offscreen when there is no
// display) and runs the command. Returns the exit status.
int printCommandMain(int argc, char** argv);
// The command itself, with the application object in place: args are the arguments after
// --print. Writes the font list (--list) to out, progress and messages to err. Returns 0
// when the job ran, 1 when it could not, 2 for a usage error (nothing printed then).
int runPrintCommand(const QStringList& args, QTextStream& out, QTextStream& err);
