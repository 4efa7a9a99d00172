// Group box "主题开发常用拓展功能": functions.php features for a theme.
#include "catalogue/snippets/snippet_tables.h"

#include "base/makers_site.h"

#include <array>

namespace quillo::snippets {

namespace {

// clang-format off
constexpr std::array kEntries{
    snippet("获取文章第一张图片", {16, 24, 112, 32}, R"php(/**********************************************************************
			获取文章第一张图片
**********************************************************************/
function post_thumbnail_src(){
    global $post;
    if( has_post_thumbnail() ){    //如果有特色缩略图，则输出缩略图地址
        $thumbnail_src = wp_get_attachment_image_src( get_post_thumbnail_id($post->ID), 'full' );
        $post_thumbnail_src = $thumbnail_src[0];
    } else {
        $post_thumbnail_src = '';
        preg_match_all( '/<img.+?src=[\'"]([^\'"]+)[\'"].*?>/i', $post->post_content, $matches );
        if( !empty($matches[1][0]) ){
            $post_thumbnail_src = $matches[1][0];    //获取该图片 src
        } else {
            //如果日志中没有图片，则显示随机图片
			//$random = mt_rand(0, 4);
			//$images = array('mountain', 'forest', 'river', 'city', 'beach');
			//$post_thumbnail_src = 'https://picsum.photos/seed/' . $images[$random] . '/800/450.jpg';
            $post_thumbnail_src = false;    //如果需要随机图片请打开上面三行，关闭此行
        }
    }
    echo $post_thumbnail_src;
})php"),
    snippet("自动翻译标题为英文作为固定连接", {160, 24, 120, 32}, R"php(/**********************************************************************
		自动翻译英文标题（百度翻译API）
**********************************************************************/
define("CURL_TIMEOUT",   10);
define("URL",            "http://api.fanyi.baidu.com/api/trans/vip/translate");
define("APP_ID",         "替换为您的APPID"); //替换为您的APPID
define("SEC_KEY",        "替换为您的密钥");//替换为您的密钥

//翻译入口
function translate1($query, $from, $to)
{
    $args = array(
        'q' => $query,
        'appid' => APP_ID,
        'salt' => rand(10000,99999),
        'from' => $from,
        'to' => $to,
    );

    $args['sign'] = buildSign($query, APP_ID, $args['salt'], SEC_KEY);
    $ret = call(URL, $args);
    return json_decode($ret, true);
}

function buildSign($query, $appID, $salt, $secKey)
{
    $str = $appID . $query . $salt . $secKey;
    return md5($str);
}

//发起网络请求
function call($url, $args = null, $method = "post", $timeout = CURL_TIMEOUT, $headers = array())
{
    $ret = false;
    $attempts = 0;
    while ($ret === false && $attempts < 2)
    {
        if ($attempts > 0)
        {
            sleep(1);
        }
        $ret = callOnce($url, $args, $method, false, $timeout, $headers);
        $attempts++;
    }
    return $ret;
}

function callOnce($url, $args = null, $method = "post", $withCookie = false, $timeout = CURL_TIMEOUT, $headers = array())
{
    $ch = curl_init();
    $data = convert($args);
    if ($method == "post")
    {
        curl_setopt($ch, CURLOPT_POSTFIELDS, $data);
        curl_setopt($ch, CURLOPT_POST, 1);
    }
    else
    {
        if ($data)
        {
            if (strpos($url, "?") > 0)
            {
                $url .= "&" . $data;
            }
            else
            {
                $url .= "?" . $data;
            }
        }
    }
    curl_setopt($ch, CURLOPT_URL, $url);
    curl_setopt($ch, CURLOPT_TIMEOUT, $timeout);
    curl_setopt($ch, CURLOPT_RETURNTRANSFER, 1);
    if (!empty($headers))
    {
        curl_setopt($ch, CURLOPT_HTTPHEADER, $headers);
    }
    if ($withCookie)
    {
        curl_setopt($ch, CURLOPT_COOKIEJAR, $_COOKIE);
    }
    $response = curl_exec($ch);
    curl_close($ch);
    return $response;
}

function convert(&$args)
{
    if (!is_array($args))
    {
        return $args;
    }
    $data = '';
    foreach ($args as $key => $val)
    {
        if (is_array($val))
        {
            foreach ($val as $k => $v)
            {
                $data .= $key . '[' . $k . ']=' . rawurlencode($v) . '&';
            }
        }
        else
        {
            $data .= $key . '=' . rawurlencode($val) . '&';
        }
    }
    return trim($data, '&');
}


function baidu_fanyi_title( $title ) {
	$result = preg_match( '/[^\x00-\x7f]/', $title ) ? translate1( $title, 'zh', 'en' ) : array();
	$english = isset( $result['trans_result'][0]['dst'] ) ? $result['trans_result'][0]['dst'] : '';
	if ( $english == '' ) {
		return $title;
	}
	return $english;

}
add_filter( 'sanitize_title', 'baidu_fanyi_title', 1 );)php"),
    snippet("上一篇文章(带缩略图)", {312, 24, 80, 32}, R"php(// 上一篇文章
function my_get_previous_post() {
	$output = '';
	$previous_post = get_previous_post();
	if ( $previous_post ) {
		preg_match_all( '/<img.+?src=[\'"]([^\'"]+)[\'"].*?>/i', $previous_post->post_content, $matches );
		$image = isset( $matches[1][0] ) ? $matches[1][0] : '';
		$previous_post->filter = 'sample';
		$output .= '<div class="post_navigation_item post_navigation_prev has_post_thumbnail  col-md-6">
		      <a class="post_navigation_arrow" href="' . get_permalink( $previous_post ) . '" title="' . $previous_post->post_title . '" rel="prev">
		        <i class="fa fa-angle-double-left"></i>
		      </a>
		      <div class="post_thumbnail_wrapper">
		        <a href="' . get_permalink( $previous_post ) . '" title="' . $previous_post->post_title . '" rel="prev" style="display: block;height:60px;width:60px;background-image: url(' . $image . ');"></a>
		      </div>
		      <div class="post_info_wrapper">
		        <a href="' . get_permalink( $previous_post ) . '" title="' . $previous_post->post_title . '" rel="prev">
		          <span class="post_navigation_title title">Previous Post:</span>
		        </a>
		        <h4 class="title post_title"><a href="' . get_permalink( $previous_post ) . '">' . $previous_post->post_title . '</a></h4>
		        <p>
		        </p>
		      </div>
		      </div>';
	}
	if ( empty( $previous_post ) || '' === $previous_post->post_content ) {
		$output = '';
	}
	echo $output;
})php"),
    snippet("下一篇文章(带缩略图)", {432, 24, 80, 32}, R"php(// 下一篇文章
function my_get_next_post() {
	$output = '';
	$next_post = get_next_post();
	if ( $next_post ) {
		preg_match_all( '/<img.+?src=[\'"]([^\'"]+)[\'"].*?>/i', $next_post->post_content, $matches );
		$image = isset( $matches[1][0] ) ? $matches[1][0] : '';
		$next_post->filter = 'sample';
		$output .= '<div class="post_navigation_item post_navigation_next has_post_thumbnail pull-right col-md-6">
		      <a class="post_navigation_arrow" href="' . get_permalink( $next_post ) . '" title="' . $next_post->post_title . '" rel="next">
		        <i class="fa fa-angle-double-right"></i>
		      </a>
		      <div class="post_thumbnail_wrapper">
		        <a href="' . get_permalink( $next_post ) . '" title="' . $next_post->post_title . '" rel="next" style="display: block;height:60px;width:60px;background-image: url(' . $image . ');"></a>
		      </div>
		      <div class="post_info_wrapper">
		        <a href="' . get_permalink( $next_post ) . '" title="' . $next_post->post_title . '" rel="next">
		          <span class="post_navigation_title title">Next Post:</span>
		        </a>
		        <h4 class="title post_title"><a href="' . get_permalink( $next_post ) . '">' . $next_post->post_title . '</a></h4>
		        <p>
		        </p>
		      </div>
		      </div>';
	}
	if ( empty( $next_post ) || '' === $next_post->post_content ) {
		$output = '';
	}
	echo $output;
}
)php"),
    snippet("相关文章", {552, 26, 72, 24}, R"php(/**********************************************************************
			相关文章
**********************************************************************/
function link_post() {
	global $post;
	$post_num = 3;
	$exclude_id = $post->ID;
	$i = 0;
	$cats = '';
	foreach ( get_the_category() as $category ) $cats .= $category->cat_ID . ',';
	query_posts( array(
		'category__in' => explode( ',', $cats ),
		'post__not_in' => explode( ',', $exclude_id ),
		'caller_get_posts' => 1,
		'orderby' => 'comment_date',
		'posts_per_page' => $post_num,
	) );
	while( have_posts() ) { the_post(); ?>

	    <div id="post-81" class="blog_post_container col-md-4 post-81 post type-post status-publish format-image has-post-thumbnail hentry category-life-style tag-girl tag-work post_format-post-format-image">
	        <div class="blog_post clearfix">
	            <a title="<?php the_title(); ?>" href="<?php the_permalink(); ?>">
	                <div class="blog_post_banner blog_post_image" style="background-image: url(<?php post_thumbnail_src();?>);">
	                </div>
	                <!-- .post-thumbnail -->
	            </a>
	            <div class="blog_post_title">
	                <h4 class="entry-title title post_title">
	                	<a title="<?php the_title(); ?>" href="<?php the_permalink(); ?>"><?php the_title(); ?></a>
	                </h4>
	            </div>
	        </div>
	    </div>
	<?php $i++;} wp_reset_query();
	if ( $i == 0 ) echo '<li>没有相关文章!</li>';
})php")
        .deprecated("3.1.0", "ignore_sticky_posts"),
    snippet("外部链接自动加nofollow", {656, 24, 96, 32}, R"php(/**
 * 外部链接自动加nofollow
 */
add_filter( 'the_content', 'link_nofollow');
function link_nofollow( $content ) {
    $regexp = "<a\s[^>]*href=(\"??)([^\" >]*?)\\1[^>]*>";
    if ( preg_match_all( "/$regexp/siU", $content, $matches, PREG_SET_ORDER ) ) {
        $srcUrl = get_option( 'siteurl' );
        foreach ( $matches as $match ) {
            $tag = $match[0];
            $noFollow = '';

            $pattern = '/target\s*=\s*"\s*_blank\s*"/';
            if ( ! preg_match( $pattern, $tag ) ) {
                $noFollow .= ' target="_blank" ';
            }

            $pattern = '/\srel\s*=/i';
            if ( ! preg_match( $pattern, $tag ) ) {
                $noFollow .= ' rel="nofollow" ';
            }

            if ( strpos( $tag, $srcUrl ) === false ) {
                $newTag = preg_replace( '/(\srel\s*=\s*(["\'])(?![^"\']*\b[nd]ofollow\b))/i', '$1nofollow ', rtrim( $tag, '>' ), 1 );
                $newTag .= $noFollow . '>';
                $content = str_replace( $tag, $newTag, $content );
            }
        }
    }

    return $content;
})php"),
    snippet("图片自动alt标签", {16, 73, 112, 24}, R"php(/**
 * 图片自动alt标签
 */
add_filter('the_content', 'auto_images_alt');
function auto_images_alt($content) {
    global $post;
    $pattern = "/<a(.*?)href=('|\")(.*?)\.(bmp|gif|jpeg|jpg|png)('|\")(.*?)>/i";
    $replacement = '<a$1href=$2$3.$4$5 alt="' . $post->post_title . '" title="' . $post->post_title . '"$6>';
    $content = preg_replace($pattern, $replacement, $content);
    return $content;
})php"),
    snippet("搜索结果排除页面", {159, 73, 112, 32}, R"php(/**
 * 搜索结果排除页面
 */
add_filter('pre_get_posts','kelvo_exclude_page_from_search');
function kelvo_exclude_page_from_search($query) {
    if ($query->is_search) {
        $query->set('post_type', 'post');
    }
    return $query;
})php"),
    snippet("维护模式", {312, 73, 72, 24}, R"php(/**********************************************************************
                            维护模式
**********************************************************************/
if( 判断是否开启维护模式 ) add_action( 'get_header', 'wp_maintenance_mode' );
function wp_maintenance_mode() {
    if ( ! current_user_can( 'edit_themes' ) || ! is_user_logged_in() )
        wp_die(
            '正在维护，请稍后在来',
            '正在维护，请稍后在来',
            array( 'response' => '503' )
        );
})php"),
    snippet("过滤HTTP 1.0的登录POST请求", {432, 73, 112, 32}, R"php(add_action( 'login_init','wlp_filter_http' );
function wlp_filter_http() {
    if ( preg_match( '/1\.0/', $_SERVER['SERVER_PROTOCOL'] ) ) { 
        wlp_forbidden();
    }
}
function wlp_forbidden() {
    wp_die( '禁止访问', '禁止访问', array( 'response' => 403 ) );
})php"),
    snippet("SMTP发邮件", {552, 73, 80, 32}, R"php(add_action( 'phpmailer_init', 'mail_smtp' );
function mail_smtp( $phpmailer ) {
    $phpmailer->IsSMTP();
    $phpmailer->FromName = '发件人名称';
    $phpmailer->From = '邮件地址';
    $phpmailer->Host = 'SMTP服务器地址';
    $phpmailer->Port = 'SMTP服务器端口';
    $phpmailer->SMTPSecure = '';
    $phpmailer->SMTPAuth = true;
    $phpmailer->Username = '邮箱';
    $phpmailer->Password = '密码';
})php"),
    snippet("百度主动推送", {656, 73, 88, 32}, R"php(/**********************************************************************
                    百度主动推送
**********************************************************************/

date_default_timezone_set('Asia/Shanghai');
add_action( 'publish_post', 'publish_bd_submit', 999 );

function publish_bd_submit( $post_ID ) {
    global $post;
    $bd_submit_site = '你的域名';
    $bd_submit_token = '你的token';
    $api = "http://data.zz.baidu.com/urls?site=$bd_submit_site&token=$bd_submit_token";
    if ( ( $post->post_status ?? '' ) != 'publish' ) {
        $url = get_permalink( $post_ID );
        $ch = curl_init();
        $options = array(
            CURLOPT_URL => $api,
            CURLOPT_POST => true,
            CURLOPT_RETURNTRANSFER => true,
            CURLOPT_POSTFIELDS => $url,
            CURLOPT_HTTPHEADER => array( 'Content-Type: text/plain' ),
        );
        curl_setopt_array( $ch, $options );
        $response = curl_exec( $ch );
        $result = json_decode( $response, true );
        $time = time();
        //生成日志文件
        $file = ( defined( 'THEME_DIR' ) ? THEME_DIR : get_template_directory() ) . "/baiduSubmit.txt";
        if ( ! file_exists( $file ) || date( 'Y-m-d', filemtime( $file ) ) != date( 'Y-m-d', $time ) ) {
            $handle = fopen( $file, "w" );
        } else {
            $handle = fopen( $file, "a" );
        }
        $retString = '';
        if ( isset( $result['message'] ) ) {
            $retString = date( 'Y-m-d G:i:s', $time ) . "\n提交失败：" . $result['message'] . ":\n网址：" . $url . "\n\n";
        }
        if ( isset( $result['success'] ) ) {
            $retString = date( 'Y-m-d G:i:s', $time ) . "\n提交成功：" . ":" . $url . "\n\n";
        }
        fwrite( $handle, $retString );
        fclose( $handle );
    }
})php"),
    snippet("根据上传时间重命名文件", {16, 112, 104, 32}, R"php(    add_filter('wp_handle_upload_prefilter', 'custom_upload_filter' );
        function custom_upload_filter( $file ){
            $info = pathinfo( $file['name'] );
            $ext = isset( $info['extension'] ) ? $info['extension'] : '';
            $name = date('YmdHis') . rand(10,99) . '.' . $ext;//为了避免时间重复，再加一段2位的随机数
            $file['name'] = $name;
            return $file;
        })php"),
    snippet("搜索结果排除所有页面", {157, 114, 88, 32}, R"php(function search_filter_page($query) {
    if ($query->is_search) {
        $query->set('post_type', 'post');
    }
    return $query;
}
add_filter('pre_get_posts','search_filter_page');)php"),
    snippet("评论头像开启SSL", {312, 112, 80, 32}, R"php(    add_filter('get_avatar', '_get_ssl2_avatar');
//官方Gravatar头像调用ssl头像链接
function _get_ssl2_avatar($avatar) {
    $avatar = preg_replace('/.*\/avatar\/(.*)\?s=([\d]+)&.*/', '<img src="https://secure.gravatar.com/avatar/$1?s=$2&d=mm" class="avatar avatar-$2" height="50" width="50">', $avatar);
    return $avatar;
})php"),
    snippet("输出文章特色图列表", {432, 112, 96, 40}, R"php(/**********************************************************************
                    输出文章特色图
**********************************************************************/

function attachmentimage( $num = 9 ) {
	$args = array(
		'meta_key' => '_thumbnail_id',
		'showposts' => $num, // 默认显示9个特色图像
		'posts_per_page' => $num, // 默认显示9个特色图像
		'orderby' => 'date', // 按发布时间先后顺序获取特色图像，可选：'title'、'rand'、'comment_count'等
		'ignore_sticky_posts' => 1,
		'order' => 'DESC',
	);
	$output = '<ul class="no-bullet thumbnails jr_col_3">';
	$the_query = new WP_Query( $args );
	if ( $the_query->have_posts() ) {
		while ( $the_query->have_posts() ) : $the_query->the_post();
			$image = wp_get_attachment_image_src( get_post_thumbnail_id(get_the_ID()) );
			$output .= '<li><a href="' . get_the_permalink() . '" target="_blank" title="图片来源:' . get_the_title() . '"><div style="background-image: url(' . $image[0] . ')"></div></a></li>';
		endwhile;
		wp_reset_postdata();
	} else {
		return false;
	}
	$output .= '</ul>';
	echo $output;
}
)php"),
    snippet("评论排行", {553, 120, 80, 24}, R"php(/**
 * 评论数据
 */
function comments_data( $postid = false ) {

	if ( $postid ) {
		// 当前文章评论
		$comments = get_comments( 'status=approve&type=comment&post_id='.$postid );
		$counts = get_comment_count($postid);
	} else {
		// 所有评论
		$comments = get_comments( array( 'status' => 'approve' ) );
		$counts = get_comment_count();
	}

	$admin_email = get_bloginfo( 'admin_email' );
	$data = array();
	$emails = array();
	// 计算评论的人数
	$user_count = 0;
	// 获取评论数量
	$comment_count = $counts['approved'];

	foreach ( $comments as $comment ) {
		$id = $comment->comment_ID;
		$author = $comment->comment_author;
		$email = $comment->comment_author_email;
		$url = $comment->comment_author_url;
		$date = $comment->comment_date;
		$content = $comment->comment_content;

		// 非文章下忽略 直接调用 count
		$total_count = null;
		if ( $postid ) {
			$total_count = 0;
			$user_comments = get_comments( array( 'author_email' => $email ) );
			// 计算访客个人在整站的评论总数
			foreach ( $user_comments as $user_comment ) {
				$total_count++;
			}
		}

		if ( ! in_array( $email, $emails ) ) {
			$emails[] = $email;
			$user_count++;
		}

		if ( $email == $admin_email ) {
			continue;
		}

		$found = false;
		foreach ( $data as $key => $record ) {
			if ( $record['email'] == $email ) {
				$data[$key]['number']++;
				$found = true;
				break;
			}
		}

		if ( ! $found ) {
			$data[] = array(
				'recent_id' => $id,
				'author' => $author,
				'email' => $email,
				'url' => $url,
				'date' => $date,
				'number' => 1,
				'content' => $content,
				'count' => array( $user_count, $comment_count ),
				'total_count' => $total_count,
			);
		}
	}

	return $data;
}




/**
 * 文章图
 */
function get_catch_image() {
	global $post;
	preg_match_all( '/<img.+?src=[\'"]([^\'"]+)[\'"].*?>/i', $post->post_content, $matches );
	if ( ! empty( $matches[1][0] ) ) {
		return $matches[1][0];
	}
	return false;
}

/**
 * 特色图
 * thumbnail (缩略图尺寸)
 * medium （中等尺寸）
 * large （大尺寸）
 * full （原始尺寸）
 */
function get_post_image( $id, $size = 'large', $default = false ) {
	$default_image = 'static/images/default.jpg';
	$image = wp_get_attachment_image_src( get_post_thumbnail_id( $id ), $size );
	$url = $image ? $image[0] : '';
	if ( empty( $url ) ) {
		$url = get_catch_image();
	}
	if ( empty( $url ) && $default ) {
		$url = get_bloginfo('template_directory') . '/' . $default_image;
	}
	return $url;
}


/**********************************************************************
                    评论排行
**********************************************************************/
function max_comment_user( $limit = 4 ) {
	$data = comments_data();

	$number = array_column( $data, 'number' );
	$count = array_column( $data, 'count' );
	array_multisort( $number, SORT_DESC, $count, SORT_ASC, $data );

	$output = '<ul class="items attention">';
	foreach ( $data as $key => $row ) {
		$avatar = get_avatar( $row['email'], 42 );
		if ( $row['url'] ) {
			$item = '<a href="' . $row['url'] . '" rel="nofollow" target="_blank">' . $avatar . '</a>';
		} else {
			$item = $avatar;
		}
		$output .= '<li class="item tips-top" title="' . $row['author'] . '">' . $item . '</li>';
		if ( $key == $limit - 1 ) {
			break;
		}
	}
	$output .= '</ul>';
	echo $output;
}
)php"),
    link("WP5.0+JS本地翻译(国际化)", {656, 120, 96, 24}, kArticlePage.view()),
};
// clang-format on

} // namespace

std::span<const EntryRow> themeExtensions()
{
    return kEntries;
}

} // namespace quillo::snippets
