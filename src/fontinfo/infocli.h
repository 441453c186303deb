#pragma once
// typarium --info FACE|FILE...: the facts of the named fonts' faces as JSON, for scripts.
#include <QString>
#include <QStringList>
#include <vector>

class QTextStream;

// The faces of a family of the system (matched without regard to case): each face's file
// and index, regular before bold before italic. None for a name the system lacks.
struct FamilyFaceFile {
  QString path;
  int index = 0;
  QString style;
};
std::vector<FamilyFaceFile> familyFaceFiles(const QString& family);

bool isInfoCommand(int argc, char** argv);
int infoCommandMain(int argc, char** argv);
// The command with the application object in place: args after --info. JSON to out,
// errors to err. 0 when every face was read, 1 when a face could not be (its error is
// in the output and on err), 2 for a usage error (nothing written to out).
int runInfoCommand(const QStringList& args, QTextStream& out, QTextStream& err);
