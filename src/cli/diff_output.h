#pragma once

#include <cstdio>

#include "transfer/transfer_diff.h"

namespace nuvrel::cli {

// For a person: the counts per table, then each row to add, remove or change (with its columns,
// old → new), then the lines the import would leave out.
void writeDiffSummary(const TransferDiff& diff, std::FILE* out);

// For scripts: one line per column of a difference, its fields separated by tabs: table, key,
// column, old value, new value, and what the import does with the row ("incluir", "excluir",
// "alterar"). A tab, a line break or a backslash inside a value is written \t, \n, \r or \\.
void writeDiffTsv(const TransferDiff& diff, std::FILE* out);

// The lines the import would leave out, as warnings: "aviso: linha 4: tabela DSER, chave 1/A: …".
void writeIgnoredLines(const TransferDiff& diff, std::FILE* out);

// "1 a incluir, 0 a excluir, 2 a alterar, 17 sem alteração".
QString countsText(const TableDiffCounts& counts);

}  // namespace nuvrel::cli
