# One page of the manual: the Markdown SOURCE through CMARK into the page
# TEMPLATE, written to OUTPUT. The page's title is its first "# " heading.
# Raw HTML in the sources (anchors) is kept: the sources are our own.
execute_process(COMMAND ${CMARK} --unsafe --extension table --extension autolink ${SOURCE}
                OUTPUT_VARIABLE BODY RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmark-gfm failed on ${SOURCE}")
endif()
file(STRINGS ${SOURCE} headings REGEX "^# " LIMIT_COUNT 1 ENCODING UTF-8)
string(REGEX REPLACE "^# " "" TITLE "${headings}")
if(LANG STREQUAL "zh")
    set(HTML_LANG zh-CN)
    set(PRODUCT "ZD-740 组态软件用户手册")
    set(CONTENTS "目录")
    set(OTHER_NAME "English")
else()
    set(HTML_LANG en)
    set(PRODUCT "ZD-740 Designer user manual")
    set(CONTENTS "Contents")
    set(OTHER_NAME "中文")
endif()
# The contents page's heading is the manual's name already.
if(TITLE STREQUAL PRODUCT)
    set(FULL_TITLE "${PRODUCT}")
else()
    set(FULL_TITLE "${TITLE} - ${PRODUCT}")
endif()
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
