// The examples of the manual, one for each subsystem; what each prints stands beside it, in NAME.txt.
#pragma once

#include <string>

// What the program was given behind the example's name: the address of a folder, the path of a dictionary.
using Argument = std::wstring;

void objects(const Argument&);
void variants(const Argument&);
void strings(const Argument&);
void threads(const Argument&);
void streams(const Argument&);
void storages(const Argument&);
void files(const Argument&);
void trees(const Argument&);
void remote(const Argument& folder);          // ftp://user:password@host/folder/
void translation(const Argument& dictionary); // of examples/guide/guide.wld
