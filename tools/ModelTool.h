// walkthrough-model: the command line of the model tool.
//
//   walkthrough-model to-gms OUT.gms IN.obj [IN2.obj ...]   one frame per OBJ file, in order
//   walkthrough-model to-obj IN.gms OUTDIR                  OUTDIR/frame_000.obj, frame_001.obj, ...
//   walkthrough-model info IN.gms                           what the walk-through will see in IN.gms
//
// Exit status 0 on success; 1 when a file is refused, cannot be read or cannot be written (nothing
// is then left half-written); 2 for a command line it does not understand.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// Runs one command; Arguments leave out the program's name. Reports go to Out, errors to Err.
int RunModelTool(const std::vector<std::string>& Arguments, std::ostream& Out, std::ostream& Err);
