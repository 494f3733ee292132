# Names the service worker's cache after the build's files, so a new build replaces the
# offline copy and an unchanged one keeps it. -DDIR=<page dir> -DSOURCE=<sw.js.in>
set(stamp "")
foreach(f convoy.wasm convoy.data convoy.js page.js index.html)
  file(MD5 "${DIR}/${f}" h)
  string(APPEND stamp "${h}")
endforeach()
string(MD5 stamp "${stamp}")
string(SUBSTRING "${stamp}" 0 12 CONVOY_PAGE_STAMP)
configure_file("${SOURCE}" "${DIR}/sw.js" @ONLY)
