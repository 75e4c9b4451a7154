# Installs the build into a temporary DESTDIR and checks that everything a
# desktop needs is in its place and that the installed tool reads the
# installed demo book clean. Run by ctest as: cmake -DBUILD=<dir> -DSTAGE=<dir> -P this
file(REMOVE_RECURSE ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${STAGE}
                        ${CMAKE_COMMAND} --install ${BUILD} --prefix /usr
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
set(root ${STAGE}/usr)
foreach(file bin/nuvra bin/nuvrabook share/nuvra/demo.nvb
             share/applications/nuvra.desktop share/mime/packages/nuvra-book.xml
             share/icons/hicolor/scalable/apps/nuvra.svg
             share/icons/hicolor/scalable/mimetypes/application-x-nuvra-book.svg
             share/man/man1/nuvra.1.gz share/man/man1/nuvrabook.1.gz
             share/bash-completion/completions/nuvrabook
             share/metainfo/org.nuvra.Nuvra.metainfo.xml
             share/locale/en/LC_MESSAGES/nuvra.mo share/locale/it/LC_MESSAGES/nuvra.mo)
  if(NOT EXISTS ${root}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
file(READ ${root}/share/applications/nuvra.desktop entry)
if(NOT entry MATCHES "MimeType=application/x-nuvra-book;" OR NOT entry MATCHES "Exec=nuvra %f")
  message(FATAL_ERROR "the desktop entry does not open .nvb books with nuvra")
endif()
file(READ ${root}/share/mime/packages/nuvra-book.xml mime)
if(NOT mime MATCHES "type=\"application/x-nuvra-book\"" OR NOT mime MATCHES "pattern=\"\\*\\.nvb\"")
  message(FATAL_ERROR "the MIME type does not claim *.nvb")
endif()
find_program(validate desktop-file-validate)
if(validate)
  execute_process(COMMAND ${validate} ${root}/share/applications/nuvra.desktop
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "desktop-file-validate refuses the entry")
  endif()
endif()
execute_process(COMMAND ${root}/bin/nuvrabook check ${root}/share/nuvra/demo.nvb
                RESULT_VARIABLE status OUTPUT_VARIABLE problems)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the installed demo book is not clean:\n${problems}")
endif()
# The installed reader finds the installed catalogues.
execute_process(COMMAND ${CMAKE_COMMAND} -E env LANGUAGE=en LC_ALL=C.UTF-8 ${root}/bin/nuvra /?
                OUTPUT_VARIABLE usage)
if(NOT usage MATCHES "Usage: Nuvra")
  message(FATAL_ERROR "the installed nuvra is not in English under LANGUAGE=en:\n${usage}")
endif()
# The web reader, when the build has one: installed, and found there by the
# installed tool.
if(EXISTS ${BUILD}/web-reader/nuvra.wasm)
  foreach(file index.html page.js page.css nuvra.js nuvra.wasm)
    if(NOT EXISTS ${root}/share/nuvra/web/${file})
      message(FATAL_ERROR "not installed: share/nuvra/web/${file}")
    endif()
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=NUVRA_WEB_READER
                          ${root}/bin/nuvrabook web ${root}/share/nuvra/demo.nvb ${STAGE}/site
                  RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
  file(READ ${STAGE}/site/index.html page)
  if(NOT status EQUAL 0 OR NOT page MATCHES "data-book=\"demo.nvb\"")
    message(FATAL_ERROR "the installed nuvrabook web does not write the site:\n${said}")
  endif()
endif()
file(REMOVE_RECURSE ${STAGE})
