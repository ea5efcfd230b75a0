# walkthrough_gl_recorder: link it into a test program to record its OpenGL calls (GLRecorder.h).
# An object library, so the wrappers are linked even into a program that never starts the recorder.
# The functions to wrap are read from GLRecorderFunctions.def, so the list lives in one place.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/GLRecorderFunctions.def gl_record_lines REGEX "^GL_RECORD\\(")
set(WALKTHROUGH_GL_WRAP_OPTIONS "")
foreach(line ${gl_record_lines})
  string(REGEX MATCH "^GL_RECORD\\(([A-Za-z0-9_]+)" _ "${line}")
  list(APPEND WALKTHROUGH_GL_WRAP_OPTIONS "LINKER:--wrap=${CMAKE_MATCH_1}")
endforeach()

add_library(walkthrough_gl_recorder OBJECT ${CMAKE_CURRENT_LIST_DIR}/GLRecorder.cpp)
target_include_directories(walkthrough_gl_recorder PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(walkthrough_gl_recorder PUBLIC OpenGL::GL OpenGL::GLU)
target_link_options(walkthrough_gl_recorder INTERFACE ${WALKTHROUGH_GL_WRAP_OPTIONS})
