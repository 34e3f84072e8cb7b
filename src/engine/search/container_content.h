// The content check of a file opened as an archive, a compressed file or a document, while
// archives and documents are searched: each member of an archive is checked as a file would be,
// a document's text as a file's content. Nothing is written to disk, and a member's name is
// never used as a path.
#pragma once

#include <string>

#include "engine/io/start_batch.h"
#include "engine/search/file_content.h"
#include "engine/search/search_context.h"

// Checks the file directory + fileName, whose name makes it a container. ahead, when given, may
// hold the whole file, read with others of its batch.
ContentCheck CheckContainerContent(SearchContext& context, const std::string& directory,
                                   const std::string& fileName, StartBatch* ahead);
