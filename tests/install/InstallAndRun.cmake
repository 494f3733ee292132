# Installs the build into a scratch DESTDIR and plays the installed game headless from there,
# so a missing asset, font or path that only works inside the build tree fails here.
# Expects -DBUILD_DIR=... -DWORK_DIR=...
file(REMOVE_RECURSE "${WORK_DIR}")
set(ENV{DESTDIR} "${WORK_DIR}/root")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix /opt/convoy
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed (${rc}): ${out}${err}")
endif()

set(prefix "${WORK_DIR}/root/opt/convoy")
foreach(f bin/convoy share/convoy/assets/convoy-assets.stamp share/convoy/assets/fonts/DejaVuSans-Bold.ttf
          share/applications/convoy.desktop share/icons/hicolor/256x256/apps/convoy.png)
  if(NOT EXISTS "${prefix}/${f}")
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()

# Run from elsewhere so nothing is found through the working directory.
execute_process(COMMAND "${prefix}/bin/convoy" --headless --max-frames 60
  --data-dir "${WORK_DIR}/data" --screenshot "${WORK_DIR}/frame.png" --at-frame 30
  WORKING_DIRECTORY "${WORK_DIR}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "installed convoy exited with ${rc}: ${out}${err}")
endif()
if("${out}${err}" MATCHES "text will not be drawn|no font")
  message(FATAL_ERROR "installed convoy found no font: ${out}${err}")
endif()
if(NOT EXISTS "${WORK_DIR}/frame.png")
  message(FATAL_ERROR "installed convoy saved no screenshot: ${out}${err}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
