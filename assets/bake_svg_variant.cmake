# Rasterises an SVG at a whole multiple of an already baked 1x image's size, read from that PNG's header,
# so a variant is exactly SCALE times the 1x file whatever size the SVG itself gives.
#   cmake -DRSVG=... -DSVG=... -DBASE=<1x png> -DSCALE=<k> -DOUT=<png> -P bake_svg_variant.cmake
file(READ ${BASE} header LIMIT 24 HEX)
string(SUBSTRING "${header}" 0 16 signature)
string(SUBSTRING "${header}" 24 8 chunk)
if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT chunk STREQUAL "49484452")
    message(FATAL_ERROR "${BASE}: not a PNG image")
endif()
string(SUBSTRING "${header}" 32 8 width_hex)
string(SUBSTRING "${header}" 40 8 height_hex)
math(EXPR width "0x${width_hex} * ${SCALE}")
math(EXPR height "0x${height_hex} * ${SCALE}")
execute_process(COMMAND ${RSVG} --format=png -w ${width} -h ${height} -o ${OUT} ${SVG} RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "${SVG}: rsvg-convert failed at ${width} by ${height}")
endif()
