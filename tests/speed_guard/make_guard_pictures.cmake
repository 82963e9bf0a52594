# cmake -DCJPEG=path -DDIR=dir -P make_guard_pictures.cmake: the guard's pictures, encoded by
# cjpeg from synthetic sources with smooth ramps, hard 8-pixel edges and noise, in every
# sampling, baseline and progressive (with refinement scans), with restart intervals, grey,
# optimized tables and odd sizes.
file(MAKE_DIRECTORY ${DIR})

# A plain PPM of width x height; the seed drives a linear congruential noise.
function(write_source path width height seed)
  set(state ${seed})
  set(text "P3\n${width} ${height}\n255\n")
  math(EXPR lastRow "${height} - 1")
  math(EXPR lastColumn "${width} - 1")
  math(EXPR half "${width} / 2")
  foreach(y RANGE ${lastRow})
    foreach(x RANGE ${lastColumn})
      math(EXPR state "(${state} * 1103515245 + 12345) % 2147483648")
      math(EXPR noise "(${state} >> 16) % 256")
      if(x LESS half)
        math(EXPR red "(${x} * 255 / ${width} + ${noise} % 32) % 256")
      else()
        set(red ${noise})
      endif()
      math(EXPR green "((${x} / 8 + ${y} / 8) % 2) * 200 + ${noise} % 16")
      math(EXPR blue "${y} * 255 / ${height}")
      string(APPEND text "${red} ${green} ${blue}\n")
    endforeach()
  endforeach()
  file(WRITE ${path} "${text}")
endfunction()

write_source(${DIR}/large.ppm 131 97 1)
write_source(${DIR}/small.ppm 37 23 2)
write_source(${DIR}/tiny.ppm 9 3 3)

# name, source, cjpeg options
set(pictures
  "baseline-420-q75|large|-quality 75"
  "baseline-444-q100|large|-quality 100 -sample 1x1"
  "baseline-422-restart-rows|large|-quality 90 -sample 2x1 -restart 1"
  "baseline-440-restart-blocks|large|-quality 85 -sample 1x2 -restart 3B"
  "baseline-411|large|-quality 80 -sample 4x1"
  "baseline-grey-restart|large|-quality 90 -grayscale -restart 2B"
  "baseline-optimized-444|large|-quality 95 -sample 1x1 -optimize"
  "baseline-q10|large|-quality 10 -baseline"
  "progressive-420|large|-quality 90 -progressive"
  "progressive-444-q100|large|-quality 100 -sample 1x1 -progressive"
  "progressive-grey-restart|large|-quality 90 -grayscale -progressive -restart 1B"
  "progressive-422-restart|large|-quality 50 -sample 2x1 -progressive -restart 5B"
  "progressive-optimized-q30|large|-quality 30 -progressive -optimize"
  "progressive-small-444|small|-quality 95 -sample 1x1 -progressive"
  "baseline-small-420|small|-quality 60"
  "progressive-tiny|tiny|-quality 90 -progressive"
  "baseline-tiny-grey|tiny|-quality 90 -grayscale"
  "arithmetic|small|-quality 90 -arithmetic")
foreach(entry ${pictures})
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 name)
  list(GET fields 1 source)
  list(GET fields 2 options)
  separate_arguments(options)
  execute_process(COMMAND ${CJPEG} ${options} -outfile ${DIR}/${name}.jpg ${DIR}/${source}.ppm
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cjpeg ${options} failed for ${name}")
  endif()
endforeach()
file(REMOVE ${DIR}/large.ppm ${DIR}/small.ppm ${DIR}/tiny.ppm)
# The list the tests read, one name a line; written last, so it stands for a complete set.
set(names "")
foreach(entry ${pictures})
  string(REGEX REPLACE "\\|.*" "" name "${entry}")
  string(APPEND names "${name}\n")
endforeach()
file(WRITE ${DIR}/pictures.txt "${names}")
