# The browser build's settings, for every library of the program (included by the top-level file when
# emscripten's toolchain is in use). The program's errors are C++ exceptions that the application
# catches, so catching is on. The GL 1.1 calls of scene/, models/ and app/ go to our own
# fixed-function layer over WebGL 2 (platform/fixedgl): its GL/gl.h and GL/glu.h come first on the
# include path, and it stands in for the system's OpenGL and GLU, so those layers build unchanged.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
include_directories(BEFORE ${CMAKE_CURRENT_LIST_DIR}/../fixedgl/include)
add_library(OpenGL::GL INTERFACE IMPORTED GLOBAL)
set_target_properties(OpenGL::GL PROPERTIES INTERFACE_LINK_LIBRARIES walkthrough_fixedgl)
add_library(OpenGL::GLU INTERFACE IMPORTED GLOBAL)
set_target_properties(OpenGL::GLU PROPERTIES INTERFACE_LINK_LIBRARIES walkthrough_fixedgl)
# Debian's stb (libstb-dev) decodes the bitmaps; its headers are outside emscripten's system root.
find_path(WALKTHROUGH_STB_INCLUDE_DIR stb_image.h PATHS /usr/include/stb NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
if(NOT WALKTHROUGH_STB_INCLUDE_DIR)
  message(FATAL_ERROR "stb_image.h not found (Debian package libstb-dev)")
endif()
