// The standard streams made safe for the CLI to write, before anything else opens a file.
#pragma once

// A closed standard input, output or error keeps its number, held by a descriptor on which
// writing fails as on the closed one: the first directory the search opens would take it and
// receive the results. A reader that has gone away makes a write fail with EPIPE instead of
// ending the program by SIGPIPE, so that what comes after the output still happens.
void PrepareStandardStreams();
