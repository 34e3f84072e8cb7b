// Documents and archives made in memory for tests, written with libarchive: the least parts of
// each document format that carry its text, and archives of a few members.
#pragma once

#include <string>
#include <vector>

#include "zip_fixture.h"

// Each of these holds the paragraphs (the cells of a sheet's rows for XlsxOf), one line each.
std::string DocxOf(const std::vector<std::string>& paragraphs);
std::string XlsxOf(const std::vector<std::vector<std::string>>& rows);
std::string OdtOf(const std::vector<std::string>& paragraphs);
std::string EpubOf(const std::vector<std::string>& paragraphs);

enum class ArchiveFormat { Zip, TarGz, SevenZip };
std::string ArchiveOf(ArchiveFormat format, const ZipMembers& members);
// A lone compressed file: the bytes through gzip.
std::string GzipOf(const std::string& bytes);
