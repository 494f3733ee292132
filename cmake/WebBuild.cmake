# The browser build (the `web` preset, Debian's emscripten): the same engine, game, content
# and launcher compiled to wasm, linked twice: `convoy` is the page (WebGL 2, the assets
# preloaded, the data directory kept in IndexedDB) and `convoy-node` the headless launcher
# that node runs on the real file system, for tests and replays.

# The toolchain's libc++ lacks a few C++20 headers; these stand in for them (see its README).
set(CONVOY_WEB_COMPAT ${PROJECT_SOURCE_DIR}/engine/platform/web/compat)
# Its nlohmann package does not resolve under the toolchain, and /usr/include must not join
# the include path (glibc's headers would shadow the wasm C library): the header tree is copied.
file(COPY /usr/include/nlohmann DESTINATION ${PROJECT_BINARY_DIR}/include)

add_library(convoy_options INTERFACE)
target_compile_options(convoy_options INTERFACE -Wall -Wextra
  # Coroutines hand over to each other by tail calls; thrown exceptions use wasm's own.
  -mtail-call -fwasm-exceptions
  # As on the desktop: no fused multiply-adds, so both builds round the same.
  -ffp-contract=off)
target_link_options(convoy_options INTERFACE -mtail-call -fwasm-exceptions)
target_include_directories(convoy_options INTERFACE ${CONVOY_WEB_COMPAT})
target_include_directories(convoy_options SYSTEM INTERFACE ${PROJECT_BINARY_DIR}/include /usr/include/stb)
if(CONVOY_WARNINGS_AS_ERRORS)
  target_compile_options(convoy_options INTERFACE -Werror)
endif()
target_compile_definitions(convoy_options INTERFACE CONVOY_VERSION="${PROJECT_VERSION}")

file(GLOB_RECURSE CONVOY_ENGINE_SOURCES CONFIGURE_DEPENDS engine/*.cpp)
# No SDL, EGL or desktop GL here: the GL backend itself compiles against WebGL 2.
list(FILTER CONVOY_ENGINE_SOURCES EXCLUDE REGEX "/engine/platform/desktop/|/engine/render/gl/OffscreenContext")
add_library(convoy_engine STATIC ${CONVOY_ENGINE_SOURCES})
target_include_directories(convoy_engine PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(convoy_engine PUBLIC convoy_options)

file(GLOB_RECURSE CONVOY_GAME_SOURCES CONFIGURE_DEPENDS common/*.cpp game/*.cpp)
add_library(convoy_game STATIC ${CONVOY_GAME_SOURCES})
target_link_libraries(convoy_game PUBLIC convoy_engine)

file(GLOB_RECURSE CONVOY_CONTENT_SOURCES CONFIGURE_DEPENDS content/*.cpp)
add_library(convoy_content STATIC ${CONVOY_CONTENT_SOURCES})
target_link_libraries(convoy_content PUBLIC convoy_game)

file(GLOB_RECURSE CONVOY_APP_SOURCES CONFIGURE_DEPENDS app/*.cpp)
list(FILTER CONVOY_APP_SOURCES EXCLUDE REGEX "/app/web/")
add_library(convoy_app OBJECT ${CONVOY_APP_SOURCES})
target_link_libraries(convoy_app PUBLIC convoy_content)

set(CONVOY_FONT_FILE "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" CACHE FILEPATH "Font the game's text is drawn with")

# assets/ beside both launchers, as on the desktop: node finds it beside convoy-node.js, the
# page gets it preloaded as /assets.
add_custom_target(convoy_web_assets
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/assets ${PROJECT_BINARY_DIR}/assets
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CONVOY_FONT_FILE} ${PROJECT_BINARY_DIR}/assets/fonts/DejaVuSans-Bold.ttf
  COMMENT "Copying the assets")

# Node runs wasm compiled on the spot; the real file system lets --data-dir, --report and
# --record name ordinary paths.
set(CONVOY_WEB_LINK -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1)
set(CONVOY_NODE_LINK ${CONVOY_WEB_LINK} -sENVIRONMENT=node -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0
  -sEXIT_RUNTIME=1 --pre-js ${PROJECT_SOURCE_DIR}/engine/platform/web/node-pre.js)
add_executable(convoy-node $<TARGET_OBJECTS:convoy_app>)
target_link_libraries(convoy-node PRIVATE convoy_content)
target_link_options(convoy-node PRIVATE ${CONVOY_NODE_LINK})
set_target_properties(convoy-node PROPERTIES SUFFIX ".js")
add_dependencies(convoy-node convoy_web_assets)

# The page: build/web/page holds everything a web server needs to serve.
set(CONVOY_PAGE_SOURCE ${PROJECT_SOURCE_DIR}/engine/platform/web/page)
set(CONVOY_PAGE_DIR ${PROJECT_BINARY_DIR}/page)
file(GLOB CONVOY_PAGE_APP_SOURCES CONFIGURE_DEPENDS app/web/*.cpp)
add_executable(convoy $<TARGET_OBJECTS:convoy_app> ${CONVOY_PAGE_APP_SOURCES})
target_link_libraries(convoy PRIVATE convoy_content)
target_link_options(convoy PRIVATE ${CONVOY_WEB_LINK} -sENVIRONMENT=web -lidbfs.js
  --pre-js ${CONVOY_PAGE_SOURCE}/pre.js
  # The game's assets are one download the page's file system is filled from.
  --preload-file ${PROJECT_BINARY_DIR}/assets@/assets)
set_target_properties(convoy PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CONVOY_PAGE_DIR}
  LINK_DEPENDS "${CONVOY_PAGE_SOURCE}/pre.js")
add_dependencies(convoy convoy_web_assets)
add_custom_command(TARGET convoy POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CONVOY_PAGE_SOURCE}/index.html ${CONVOY_PAGE_SOURCE}/page.js
    ${CONVOY_PAGE_SOURCE}/manifest.webmanifest ${CONVOY_PAGE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/packaging/convoy.png ${CONVOY_PAGE_DIR}/icon.png
  COMMAND ${CMAKE_COMMAND} -DDIR=${CONVOY_PAGE_DIR} -DSOURCE=${CONVOY_PAGE_SOURCE}/sw.js.in
    -P ${CONVOY_PAGE_SOURCE}/StampServiceWorker.cmake)

if(CONVOY_BUILD_TESTS)
  enable_testing()
  add_subdirectory(tests/web)
endif()
