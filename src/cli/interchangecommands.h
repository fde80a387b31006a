#pragma once
// ze4k-cli export and import: CHIRP CSV channel lists and the image's JSON object.
#include <QStringList>

struct CliContext;

int cliExport(const CliContext &context, const QStringList &args);
int cliImport(const CliContext &context, const QStringList &args);
