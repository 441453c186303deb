# Runs the fuzzer briefly over a copy of the committed corpus, so that new inputs land
# in the build tree and never in the source folder.
#   cmake -DFUZZER=... -DCORPUS=... -DWORK=... -DSECONDS=... -P smoke.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus ${WORK}/artifacts)
file(GLOB seeds ${CORPUS}/*)
if(seeds)
  file(COPY ${seeds} DESTINATION ${WORK}/corpus)
endif()
execute_process(
  COMMAND ${FUZZER} -max_total_time=${SECONDS} -max_len=8192 -dict=${DICT} -timeout=10 -rss_limit_mb=2048
          -artifact_prefix=${WORK}/artifacts/ ${WORK}/corpus
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  get_filename_component(name ${FUZZER} NAME)
  message(FATAL_ERROR "${name} failed (${rc}); the input is in ${WORK}/artifacts")
endif()
