# cmake -DINPUT=file -DOUTPUT=file -DSIZE=n -P pad_file.cmake
# Copies INPUT to OUTPUT and extends it with zero bytes to exactly SIZE bytes; fails when
# INPUT is larger than that.
file(SIZE "${INPUT}" input_size)
if(input_size GREATER SIZE)
  message(FATAL_ERROR "${INPUT} has ${input_size} bytes, more than the ${SIZE} allowed")
endif()
file(COPY_FILE "${INPUT}" "${OUTPUT}")
execute_process(COMMAND truncate "--size=${SIZE}" "${OUTPUT}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE "${OUTPUT}")
  message(FATAL_ERROR "cannot extend ${OUTPUT} to ${SIZE} bytes")
endif()
