# The web reader: the reader's libraries built again for WebAssembly by
# emscripten, with the page, in a build of their own under <build>/web-build.
# Its site (index.html, the page's script and style, nuvra.js, nuvra.wasm)
# lands in <build>/web-reader, where `nuvrabook web` finds it, and installs
# into share/nuvra/web. A build of its own keeps emscripten's toolchain away
# from the native targets, none of which waits for it.
#
# NUVRA_WEB: AUTO builds it when emscripten is installed (never in the
# sanitizer and fuzzing builds), ON requires it, OFF leaves it out.
set(NUVRA_WEB AUTO CACHE STRING "Build the web reader: AUTO, ON or OFF")
set_property(CACHE NUVRA_WEB PROPERTY STRINGS AUTO ON OFF)
set(NUVRA_WEB_SITE ${CMAKE_BINARY_DIR}/web-reader)

# Left out by choice, the browser test is too; missing emscripten only
# makes the browser test say why it cannot run.
set(NUVRA_WEB_LEFT_OUT OFF)
find_program(NUVRA_EMCMAKE emcmake)
if(NUVRA_WEB STREQUAL "OFF" OR (NUVRA_WEB STREQUAL "AUTO" AND (NUVRA_SANITIZE OR NUVRA_FUZZ)))
  set(NUVRA_WEB_LEFT_OUT ON)
  return()
endif()
if(NOT NUVRA_EMCMAKE)
  if(NUVRA_WEB STREQUAL "ON")
    message(FATAL_ERROR "NUVRA_WEB=ON needs emscripten (apt-get install emscripten)")
  endif()
  message(STATUS "The web reader is not built: emscripten's emcmake is not installed "
                 "(apt-get install emscripten)")
  return()
endif()

# Emscripten's tools run on node and need acorn, which Debian keeps in
# /usr/share/nodejs: a node that is not Debian's finds it only through NODE_PATH.
set(web_env NODE_PATH=/usr/share/nodejs)
if(DEFINED ENV{NODE_PATH})
  string(APPEND web_env ":$ENV{NODE_PATH}")
endif()
include(ExternalProject)
ExternalProject_Add(web_reader
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${CMAKE_BINARY_DIR}/web-build
  CONFIGURE_COMMAND ${CMAKE_COMMAND} -E env ${web_env}
    ${NUVRA_EMCMAKE} ${CMAKE_COMMAND} -S <SOURCE_DIR> -B <BINARY_DIR> -G Ninja
    -DCMAKE_BUILD_TYPE=Release -DNUVRA_WERROR=${NUVRA_WERROR}
    -DNUVRA_BDF2VFT=$<TARGET_FILE:bdf2vft> -DNUVRA_WEB_SITE=${NUVRA_WEB_SITE}
  BUILD_COMMAND ${CMAKE_COMMAND} -E env ${web_env} ${CMAKE_COMMAND} --build <BINARY_DIR>
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  DEPENDS bdf2vft)
install(DIRECTORY ${NUVRA_WEB_SITE}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/nuvra/web)
